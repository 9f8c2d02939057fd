// The Game Jolt client: routines named gj_ that build one signed request of
// the service's web API (version 1), send it over the world's HTTP client,
// remember which kind of answer it expects under its handle, and return the
// handle (the HTTP request id; 0 when nothing was sent). An answer arrives as
// an HTTP event; its receiver compares gj_result_id with the handle it kept,
// calls gj_result_status once to parse it, and reads the parsed values
// through the gj_result_ accessors in the same handler.
//
// Addresses are <API base>/api/game/v1/<path>?<key>=<value>&..., every value
// percent-encoded outside RFC 3986's unreserved characters, so a typed name
// or token cannot add keys. A GET is signed with the MD5 of the whole address
// followed by the private key ("&signature=" + 32 lowercase hex digits
// appended); a POST sends the keys as a form body and signs the bare address.
//
// Answers are untrusted: the readers accept CRLF and LF line ends, end at an
// unterminated value, read at most kGjMaxRecords records, and never replace
// an entry of the result map once it is there.
//
// The client is off (every request returns 0) until gj_init was given a
// game id, a private key and an API base the settings accepted.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bh {

class Game;
struct AsyncEvent;

// What an answer said. Callers ask "did it succeed" with == Success.
enum class GjStatus {
    Success,
    ServiceFailure,   // the service answered no; its message is gj_result_error
    TransferFailure,  // no answer, or not one of the service's (HTTP error, redirect)
    NoResult,         // no answer to a request of this client, or a body it cannot read
};

// Answer kinds, as kept under each handle.
enum GjKind { kGjLogin = 0, kGjRecords = 1, kGjPlain = 2, kGjScores = 3, kGjDump = 4 };

inline constexpr int kGjMaxRecords = 10000;

struct GameJoltClient {
    std::string apiBase;
    std::string gj_gameid, gj_privatekey;
    std::string gj_user, gj_token;
    std::string gj_tempuser, gj_temptoken;
    std::map<int, int> gj_handletypemap;            // handle -> answer kind, while outstanding
    std::map<std::string, std::string> gj_infomap;  // the last parsed answer
    // The name and token each login request carries, by handle.
    std::map<int, std::pair<std::string, std::string>> logins;
    bool on() const { return !apiBase.empty() && !gj_gameid.empty() && !gj_privatekey.empty(); }
};

// The world's client.
GameJoltClient& gameJolt(Game& g);

// MD5 of the bytes of `text`, as 32 lowercase hexadecimal digits.
std::string md5Hex(std::string_view text);
// Percent-encoding of everything outside A-Z a-z 0-9 - . _ ~ (bytes as %XX).
std::string gjEncode(std::string_view value);
// Whole numbers without decimals, other numbers with two.
std::string gjNumber(double n);

// Sets the id, the key and the API base (the build's settings when `apiBase`
// is not given), empties user, token and the waiting pair, empties both maps.
void gj_init(Game& g, const std::string& gameId, const std::string& privateKey,
             std::optional<std::string> apiBase = std::nullopt);

int gj_user_login(Game& g, const std::string& name, const std::string& token);
void gj_user_logout(Game& g);
bool gj_user_isloggedin(Game& g);
std::string gj_user_username(Game& g);
// Sends the login with the name and token kept in the save file; the client
// counts as logged in once its answer succeeds. 0 (nothing sent) when either
// is empty.
int gj_user_autologin(Game& g);
// Keeps the logged-in name and token in the save file (the token sealed).
void gj_user_autologin_saveinfo(Game& g);

int gj_result_id(const AsyncEvent& e);
// Parses the answer (once per answer: its handle is forgotten here, whatever
// it said).
GjStatus gj_result_status(Game& g, const AsyncEvent& e);
std::string gj_result_error(Game& g);
int gj_result_data_count(Game& g);
std::string gj_result_data_field(Game& g, const std::string& field);
std::string gj_result_data_field_num(Game& g, const std::string& field, int record);
void gj_result_clear(Game& g);

int gj_user_info_fromusername(Game& g, const std::string& name);
int gj_user_info_fromuserid(Game& g, const std::string& userId);
int gj_session_open(Game& g);
int gj_session_ping(Game& g, bool active);
int gj_session_close(Game& g);
int gj_trophy_get(Game& g, std::optional<bool> achieved = std::nullopt);
int gj_trophy_get_id(Game& g, const std::string& trophyId);
int gj_trophy_add(Game& g, const std::string& trophyId);
int gj_scores_add(Game& g, const std::string& tableId, double score, double sort,
                  const std::string& extraData);
int gj_scores_add_guest(Game& g, const std::string& tableId, double score, double sort,
                        const std::string& extraData, const std::string& guest);
int gj_scores_get(Game& g, const std::string& tableId, double limit);
int gj_scores_get_user(Game& g, const std::string& tableId, double limit);
int gj_scores_tables(Game& g);
int gj_datastore_get_global(Game& g, const std::string& key);
int gj_datastore_get_user(Game& g, const std::string& key);
int gj_datastore_keys_global(Game& g);
int gj_datastore_keys_user(Game& g);
int gj_datastore_remove_global(Game& g, const std::string& key);
int gj_datastore_remove_user(Game& g, const std::string& key);
int gj_datastore_set_global(Game& g, const std::string& key, const std::string& data);
int gj_datastore_set_user(Game& g, const std::string& key, const std::string& data);
int gj_datastore_update_global(Game& g, const std::string& key, const std::string& value,
                               const std::string& operation);
int gj_datastore_update_user(Game& g, const std::string& key, const std::string& value,
                             const std::string& operation);

}  // namespace bh
