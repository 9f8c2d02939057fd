#include "game/online/gamejolt.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/http_client.h"
#include "game/base/build_settings.h"
#include "game/base/save_file.h"

namespace bh {

namespace {

constexpr const char* kApiPath = "/api/game/v1/";
constexpr const char* kSection = "GameJolt";
constexpr size_t kMaxKeyLength = 256;  // the service's keys are short words

using Keys = std::vector<std::pair<std::string, std::string>>;

std::string joinKeys(const Keys& keys) {
    std::string out;
    for (const auto& [key, value] : keys) {
        if (!out.empty()) out += '&';
        out += key + "=" + gjEncode(value);
    }
    return out;
}

int send(Game& g, const std::string& path, const Keys& keys, int kind, bool post = false) {
    GameJoltClient& c = gameJolt(g);
    if (!c.on()) return 0;
    const std::string bare = c.apiBase + kApiPath + path;
    const std::string query = joinKeys(keys);
    int id = 0;
    if (post) {
        id = httpClient(g).post(bare, query + "&signature=" + md5Hex(bare + c.gj_privatekey));
    } else {
        const std::string address = bare + "?" + query;
        id = httpClient(g).get(address + "&signature=" + md5Hex(address + c.gj_privatekey));
    }
    if (id > 0) c.gj_handletypemap[id] = kind;
    return id;
}

// The game id and the logged-in user's pair.
Keys withUser(Game& g) {
    GameJoltClient& c = gameJolt(g);
    return {{"game_id", c.gj_gameid}, {"username", c.gj_user}, {"user_token", c.gj_token}};
}

Keys withGame(Game& g) { return {{"game_id", gameJolt(g).gj_gameid}}; }

Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads the service's key-value answers: lines key:"value", ended by CRLF or
// LF. A quote inside a value comes as \".
class PairReader {
public:
    explicit PairReader(std::string_view body) : body_(body) {}

    // False at the end, and at anything that is not a whole pair (no :", an
    // unterminated value, an overlong key): the reading ends there.
    bool next(std::string& key, std::string& value) {
        skipLineBreaks();
        if (pos_ >= body_.size()) return false;
        const size_t colon = body_.find(":\"", pos_);
        if (colon == std::string_view::npos || colon - pos_ > kMaxKeyLength) return end();
        key.assign(body_.substr(pos_, colon - pos_));
        value.clear();
        for (size_t i = colon + 2; i < body_.size(); ++i) {
            const char ch = body_[i];
            if (ch == '\\' && i + 1 < body_.size() && body_[i + 1] == '"') {
                value += '"';
                ++i;
            } else if (ch == '"') {
                pos_ = i + 1;
                return true;
            } else {
                value += ch;
            }
        }
        return end();
    }

private:
    bool end() {
        pos_ = body_.size();
        return false;
    }
    void skipLineBreaks() {
        while (pos_ < body_.size() && (body_[pos_] == '\r' || body_[pos_] == '\n')) ++pos_;
    }
    std::string_view body_;
    size_t pos_ = 0;
};

void store(GameJoltClient& c, const std::string& key, std::string value) {
    c.gj_infomap.emplace(key, std::move(value));  // an entry already there stays
}

// Records: a key already seen in the current record starts the next one.
void readRecords(GameJoltClient& c, PairReader& reader, bool scores) {
    int n = 0;
    bool any = false;
    std::string key, value;
    while (reader.next(key, value)) {
        if (c.gj_infomap.count(std::to_string(n) + key)) ++n;
        if (n >= kGjMaxRecords) {
            reportf(DiagLevel::Warning, "gamejolt", "gamejolt: an answer with more than %d records; the rest is ignored\n",
                    kGjMaxRecords);
            n = kGjMaxRecords - 1;
            break;
        }
        const std::string prefix = std::to_string(n);
        if (scores && key == "user") {
            store(c, prefix + "is_guest", value.empty() ? "1" : "0");
            if (!value.empty()) store(c, prefix + "display_name", value);
        } else if (scores && key == "guest" && !value.empty()) {
            store(c, prefix + "display_name", value);
        }
        store(c, prefix + key, value);
        any = true;
    }
    if (any) store(c, "fieldnum", std::to_string(n));
}

// "SUCCESS" or "FAILURE", a line break (CRLF or LF, none at the very end),
// then the data.
std::optional<std::string> afterWord(const std::string& body, std::string_view word) {
    if (!body.starts_with(word)) return std::nullopt;
    size_t at = word.size();
    if (at == body.size()) return std::string();
    if (body.compare(at, 2, "\r\n") == 0) at += 2;
    else if (body[at] == '\n' || body[at] == '\r') at += 1;
    else return std::nullopt;
    return body.substr(at);
}

}  // namespace

GameJoltClient& gameJolt(Game& g) { return g.services().get<GameJoltClient>(); }

std::string md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr)) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string gjEncode(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : value) {
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' ||
            ch == '.' || ch == '_' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

std::string gjNumber(double n) {
    if (!std::isfinite(n)) n = 0;
    char text[64];
    if (n == std::floor(n) && std::fabs(n) < 1e18) std::snprintf(text, sizeof text, "%.0f", n);
    else std::snprintf(text, sizeof text, "%.2f", n);
    return text;
}

void gj_init(Game& g, const std::string& gameId, const std::string& privateKey,
             std::optional<std::string> apiBase) {
    GameJoltClient& c = gameJolt(g);
    c = GameJoltClient{};
    c.apiBase = apiBase ? *apiBase : buildSettings(g).gameJoltApiBase;
    c.gj_gameid = gameId;
    c.gj_privatekey = privateKey;
}

int gj_user_login(Game& g, const std::string& name, const std::string& token) {
    GameJoltClient& c = gameJolt(g);
    int id = send(g, "users/auth/", {{"game_id", c.gj_gameid}, {"username", name}, {"user_token", token}},
                  kGjLogin);
    if (id == 0) return 0;
    c.gj_tempuser = name;
    c.gj_temptoken = token;
    c.logins[id] = {name, token};
    return id;
}

void gj_user_logout(Game& g) {
    GameJoltClient& c = gameJolt(g);
    c.gj_user.clear();
    c.gj_token.clear();
}

bool gj_user_isloggedin(Game& g) { return !gameJolt(g).gj_user.empty(); }
std::string gj_user_username(Game& g) { return gameJolt(g).gj_user; }

int gj_user_autologin(Game& g) {
    SaveFile& file = saveFile(g);
    if (!file.exists()) return 0;
    std::string name, token;
    {
        SaveAccess save(file);
        name = save.readString(kSection, "GJUser", "");
        token = save.readString(kSection, "GJToken", "");
    }
    // Nobody to log in: nothing is sent.
    if (name.empty() || token.empty()) return 0;
    return gj_user_login(g, name, token);
}

void gj_user_autologin_saveinfo(Game& g) {
    GameJoltClient& c = gameJolt(g);
    SaveAccess save(g);
    save.write(kSection, "GJUser", c.gj_user);
    save.write(kSection, "GJToken", c.gj_token);
}

int gj_result_id(const AsyncEvent& e) {
    if (e.type != AsyncEvent::Type::Http || !e.payload) return 0;
    const nlohmann::json& m = e.data();
    if (!m.is_object() || !m.contains("id") || !m["id"].is_number_integer()) return 0;
    const auto id = m["id"].get<long long>();
    return id > 0 && id < (1ll << 31) ? static_cast<int>(id) : 0;
}

GjStatus gj_result_status(Game& g, const AsyncEvent& e) {
    GameJoltClient& c = gameJolt(g);
    const int id = gj_result_id(e);
    auto kindAt = c.gj_handletypemap.find(id);
    if (kindAt == c.gj_handletypemap.end()) return GjStatus::NoResult;  // not a request of ours
    const int kind = kindAt->second;
    // Every answer ends its request, whatever it says: the map holds only
    // what is still outstanding.
    c.gj_handletypemap.erase(kindAt);
    std::pair<std::string, std::string> login;
    if (auto l = c.logins.find(id); l != c.logins.end()) {
        login = std::move(l->second);
        c.logins.erase(l);
    }

    const nlohmann::json& m = e.data();
    const auto number = [&](const char* key) {
        return m.contains(key) && m[key].is_number() ? m[key].get<double>() : 0.0;
    };
    if (number("status") < 0) return GjStatus::TransferFailure;
    const double http = number("http_status");
    if (http != 0 && (http < 200 || http >= 300)) return GjStatus::TransferFailure;  // an error page, a redirect
    if (!m.contains("result") || !m["result"].is_string()) {
        c.gj_infomap.clear();
        return GjStatus::NoResult;
    }
    const std::string& body = m["result"].get_ref<const std::string&>();

    if (kind == kGjDump) {
        if (auto data = afterWord(body, "SUCCESS")) {
            c.gj_infomap.clear();
            store(c, "0data", std::move(*data));
            return GjStatus::Success;
        }
        if (auto message = afterWord(body, "FAILURE")) {
            c.gj_infomap.clear();
            store(c, "error", std::move(*message));
            return GjStatus::ServiceFailure;
        }
        return GjStatus::NoResult;
    }

    c.gj_infomap.clear();
    PairReader reader(body);
    std::string key, value;
    if (!reader.next(key, value)) return GjStatus::NoResult;
    if (value != "true") {
        if (reader.next(key, value)) store(c, "error", value);
        return GjStatus::ServiceFailure;
    }
    switch (kind) {
    case kGjLogin:
        c.gj_user = login.first;
        c.gj_token = login.second;
        c.gj_tempuser.clear();
        c.gj_temptoken.clear();
        break;
    case kGjRecords: readRecords(c, reader, false); break;
    case kGjScores: readRecords(c, reader, true); break;
    default: break;
    }
    return GjStatus::Success;
}

std::string gj_result_error(Game& g) {
    auto& m = gameJolt(g).gj_infomap;
    auto it = m.find("error");
    return it == m.end() ? "" : it->second;
}

int gj_result_data_count(Game& g) {
    auto& m = gameJolt(g).gj_infomap;
    auto it = m.find("fieldnum");
    return it == m.end() ? 0 : std::stoi(it->second) + 1;
}

std::string gj_result_data_field_num(Game& g, const std::string& field, int record) {
    auto& m = gameJolt(g).gj_infomap;
    auto it = m.find(std::to_string(record) + field);
    return it == m.end() ? "" : it->second;
}

std::string gj_result_data_field(Game& g, const std::string& field) {
    return gj_result_data_field_num(g, field, 0);
}

void gj_result_clear(Game& g) { gameJolt(g).gj_infomap.clear(); }

int gj_user_info_fromusername(Game& g, const std::string& name) {
    return send(g, "users/", withGame(g) + Keys{{"username", name}}, kGjRecords);
}
int gj_user_info_fromuserid(Game& g, const std::string& userId) {
    return send(g, "users/", withGame(g) + Keys{{"user_id", userId}}, kGjRecords);
}
int gj_session_open(Game& g) { return send(g, "sessions/open/", withUser(g), kGjPlain); }
int gj_session_ping(Game& g, bool active) {
    return send(g, "sessions/ping/", withUser(g) + Keys{{"status", active ? "active" : "idle"}}, kGjPlain);
}
int gj_session_close(Game& g) { return send(g, "sessions/close/", withUser(g), kGjPlain); }
int gj_trophy_get(Game& g, std::optional<bool> achieved) {
    Keys keys = withUser(g);
    if (achieved) keys.push_back({"achieved", *achieved ? "true" : "false"});
    return send(g, "trophies/", keys, kGjRecords);
}
int gj_trophy_get_id(Game& g, const std::string& trophyId) {
    return send(g, "trophies/", withUser(g) + Keys{{"trophy_id", trophyId}}, kGjRecords);
}
int gj_trophy_add(Game& g, const std::string& trophyId) {
    return send(g, "trophies/add-achieved/", withUser(g) + Keys{{"trophy_id", trophyId}}, kGjPlain);
}
int gj_scores_add(Game& g, const std::string& tableId, double score, double sort, const std::string& extraData) {
    return send(g, "scores/add/",
                withUser(g) + Keys{{"table_id", tableId},
                                   {"score", gjNumber(score)},
                                   {"sort", gjNumber(sort)},
                                   {"extra_data", extraData}},
                kGjPlain);
}
int gj_scores_add_guest(Game& g, const std::string& tableId, double score, double sort,
                        const std::string& extraData, const std::string& guest) {
    return send(g, "scores/add/",
                withGame(g) + Keys{{"guest", guest},
                                   {"table_id", tableId},
                                   {"score", gjNumber(score)},
                                   {"sort", gjNumber(sort)},
                                   {"extra_data", extraData}},
                kGjPlain);
}
int gj_scores_get(Game& g, const std::string& tableId, double limit) {
    return send(g, "scores/", withGame(g) + Keys{{"table_id", tableId}, {"limit", gjNumber(limit)}}, kGjScores);
}
int gj_scores_get_user(Game& g, const std::string& tableId, double limit) {
    return send(g, "scores/", withUser(g) + Keys{{"table_id", tableId}, {"limit", gjNumber(limit)}}, kGjRecords);
}
int gj_scores_tables(Game& g) { return send(g, "scores/tables/", withGame(g), kGjRecords); }
int gj_datastore_get_global(Game& g, const std::string& key) {
    return send(g, "data-store/", Keys{{"format", "dump"}} + withGame(g) + Keys{{"key", key}}, kGjDump);
}
int gj_datastore_get_user(Game& g, const std::string& key) {
    return send(g, "data-store/", Keys{{"format", "dump"}} + withUser(g) + Keys{{"key", key}}, kGjDump);
}
int gj_datastore_keys_global(Game& g) { return send(g, "data-store/get-keys/", withGame(g), kGjRecords); }
int gj_datastore_keys_user(Game& g) { return send(g, "data-store/get-keys/", withUser(g), kGjRecords); }
int gj_datastore_remove_global(Game& g, const std::string& key) {
    return send(g, "data-store/remove/", withGame(g) + Keys{{"key", key}}, kGjPlain);
}
int gj_datastore_remove_user(Game& g, const std::string& key) {
    return send(g, "data-store/remove/", withUser(g) + Keys{{"key", key}}, kGjPlain);
}
int gj_datastore_set_global(Game& g, const std::string& key, const std::string& data) {
    return send(g, "data-store/set/", withGame(g) + Keys{{"key", key}, {"data", data}}, kGjPlain, true);
}
int gj_datastore_set_user(Game& g, const std::string& key, const std::string& data) {
    return send(g, "data-store/set/", withUser(g) + Keys{{"key", key}, {"data", data}}, kGjPlain, true);
}
int gj_datastore_update_global(Game& g, const std::string& key, const std::string& value,
                               const std::string& operation) {
    return send(g, "data-store/update/", withGame(g) + Keys{{"key", key}, {"value", value}, {"operation", operation}},
                kGjRecords, true);
}
int gj_datastore_update_user(Game& g, const std::string& key, const std::string& value,
                             const std::string& operation) {
    return send(g, "data-store/update/", withUser(g) + Keys{{"key", key}, {"value", value}, {"operation", operation}},
                kGjRecords, true);
}

}  // namespace bh
