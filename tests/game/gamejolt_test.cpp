// The Game Jolt client over the real HTTP client against a server on
// 127.0.0.1: the requests it sends (method, path, keys in order, encoding,
// signature), the answers it reads (good ones, and hostile ones), and the
// transfers' bounds. Nothing here reaches beyond this machine.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/http_client.h"
#include "game/base/build_settings.h"
#include "game/online/gamejolt.h"
#include "scenario.h"
#include "tests/support/local_http_server.h"

namespace bh {

namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kGameId = "4242";

// MD5 by the system's md5sum, a second opinion on the game's wrapper.
std::string md5sum(const std::string& text, const std::string& folder) {
    const std::string file = folder + "/md5-input";
    std::ofstream(file, std::ios::binary) << text;
    std::string out;
    if (FILE* p = ::popen(("md5sum '" + file + "'").c_str(), "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, p)) out.assign(line, 32);
        ::pclose(p);
    }
    std::remove(file.c_str());
    return out;
}

AsyncEvent httpEvent(int id, const std::string& body, int status = 0, int httpStatus = 200) {
    auto m = std::make_shared<nlohmann::json>(nlohmann::json::object());
    (*m)["id"] = id;
    (*m)["status"] = status;
    (*m)["http_status"] = httpStatus;
    (*m)["result"] = body;
    return AsyncEvent{AsyncEvent::Type::Http, m};
}

}  // namespace

class GameJoltTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        useHttpClient(*game, makeCurlHttpClient({2000, 3000}));
        gj_init(*game, kGameId, kKey, server.base());
    }
    // Sends nothing new; waits for what is in flight and reads each answer.
    std::vector<HttpAnswer> answers() {
        std::vector<HttpAnswer> out;
        httpClient(*game).collect(out, true);
        return out;
    }
    // Sends a request with `send`, waits for its answer and parses it.
    GjStatus roundTrip(const std::function<int()>& send) {
        const int id = send();
        EXPECT_GT(id, 0);
        for (HttpAnswer& a : answers())
            if (a.id == id) return gj_result_status(*game, httpEvent(a.id, a.body, a.status, (int)a.httpStatus));
        ADD_FAILURE() << "no answer";
        return GjStatus::NoResult;
    }
    void logIn(const std::string& user, const std::string& token) {
        gameJolt(*game).gj_user = user;
        gameJolt(*game).gj_token = token;
    }
    CannedAnswer answerWith(CannedAnswer a) {
        server.setAnswerer([a](const RecordedRequest&) { return a; });
        return a;
    }

    LocalHttpServer server{[](const RecordedRequest&) { return CannedAnswer{200, "success:\"true\"\r\n"}; }};
};

TEST(Md5, GivesTheRfc1321TestValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [text, digest] : cases) EXPECT_EQ(md5Hex(text), digest) << text;
}

TEST(GameJoltText, EncodesEverythingOutsideTheUnreservedSetAndWritesNumbers) {
    EXPECT_EQ(gjEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(gjEncode("a b&c=d?e/f+g#"), "a%20b%26c%3Dd%3Fe%2Ff%2Bg%23");
    EXPECT_EQ(gjEncode("\xC3\xA9\n%"), "%C3%A9%0A%25");
    const std::pair<double, const char*> numbers[] = {{0, "0"}, {150, "150"}, {-3, "-3"}, {2.5, "2.50"},
                                                      {1.0 / 3, "0.33"}, {NAN, "0"}};
    for (auto [n, text] : numbers) EXPECT_EQ(gjNumber(n), text) << n;
}

TEST_F(GameJoltTest, EveryRequestGoesToItsPathWithItsKeysInOrderSignedWithTheKey) {
    logIn("bob tobo", "t&k=1");
    const std::string user = "username=bob%20tobo&user_token=t%26k%3D1";
    const std::string gid = std::string("game_id=") + kGameId;
    struct Case {
        const char* name;
        std::function<int(Game&)> send;
        const char* method;
        const char* path;
        std::string keys;
    };
    const std::vector<Case> cases = {
        {"login", [](Game& g) { return gj_user_login(g, "ann", "x y"); }, "GET", "users/auth/",
         gid + "&username=ann&user_token=x%20y"},
        {"info by name", [](Game& g) { return gj_user_info_fromusername(g, "ann"); }, "GET", "users/",
         gid + "&username=ann"},
        {"info by id", [](Game& g) { return gj_user_info_fromuserid(g, "77"); }, "GET", "users/", gid + "&user_id=77"},
        {"session open", [](Game& g) { return gj_session_open(g); }, "GET", "sessions/open/", gid + "&" + user},
        {"ping active", [](Game& g) { return gj_session_ping(g, true); }, "GET", "sessions/ping/",
         gid + "&" + user + "&status=active"},
        {"ping idle", [](Game& g) { return gj_session_ping(g, false); }, "GET", "sessions/ping/",
         gid + "&" + user + "&status=idle"},
        {"session close", [](Game& g) { return gj_session_close(g); }, "GET", "sessions/close/", gid + "&" + user},
        {"trophies", [](Game& g) { return gj_trophy_get(g); }, "GET", "trophies/", gid + "&" + user},
        {"trophies achieved", [](Game& g) { return gj_trophy_get(g, true); }, "GET", "trophies/",
         gid + "&" + user + "&achieved=true"},
        {"trophies not achieved", [](Game& g) { return gj_trophy_get(g, false); }, "GET", "trophies/",
         gid + "&" + user + "&achieved=false"},
        {"trophy by id", [](Game& g) { return gj_trophy_get_id(g, "12"); }, "GET", "trophies/",
         gid + "&" + user + "&trophy_id=12"},
        {"trophy add", [](Game& g) { return gj_trophy_add(g, "12"); }, "GET", "trophies/add-achieved/",
         gid + "&" + user + "&trophy_id=12"},
        {"score add", [](Game& g) { return gj_scores_add(g, "5", 150, 2.5, "x"); }, "GET", "scores/add/",
         gid + "&" + user + "&table_id=5&score=150&sort=2.50&extra_data=x"},
        {"guest score", [](Game& g) { return gj_scores_add_guest(g, "5", 7, 7, "", "Mo Mo"); }, "GET", "scores/add/",
         gid + "&guest=Mo%20Mo&table_id=5&score=7&sort=7&extra_data="},
        {"scores", [](Game& g) { return gj_scores_get(g, "5", 10); }, "GET", "scores/", gid + "&table_id=5&limit=10"},
        {"user scores", [](Game& g) { return gj_scores_get_user(g, "5", 10); }, "GET", "scores/",
         gid + "&" + user + "&table_id=5&limit=10"},
        {"tables", [](Game& g) { return gj_scores_tables(g); }, "GET", "scores/tables/", gid},
        {"global value", [](Game& g) { return gj_datastore_get_global(g, "k 1"); }, "GET", "data-store/",
         "format=dump&" + gid + "&key=k%201"},
        {"user value", [](Game& g) { return gj_datastore_get_user(g, "k"); }, "GET", "data-store/",
         "format=dump&" + gid + "&" + user + "&key=k"},
        {"global keys", [](Game& g) { return gj_datastore_keys_global(g); }, "GET", "data-store/get-keys/", gid},
        {"user keys", [](Game& g) { return gj_datastore_keys_user(g); }, "GET", "data-store/get-keys/",
         gid + "&" + user},
        {"global remove", [](Game& g) { return gj_datastore_remove_global(g, "k"); }, "GET", "data-store/remove/",
         gid + "&key=k"},
        {"user remove", [](Game& g) { return gj_datastore_remove_user(g, "k"); }, "GET", "data-store/remove/",
         gid + "&" + user + "&key=k"},
        {"global set", [](Game& g) { return gj_datastore_set_global(g, "k", "a&b"); }, "POST", "data-store/set/",
         gid + "&key=k&data=a%26b"},
        {"user set", [](Game& g) { return gj_datastore_set_user(g, "k", "v"); }, "POST", "data-store/set/",
         gid + "&" + user + "&key=k&data=v"},
        {"global update", [](Game& g) { return gj_datastore_update_global(g, "k", "1", "add"); }, "POST",
         "data-store/update/", gid + "&key=k&value=1&operation=add"},
        {"user update", [](Game& g) { return gj_datastore_update_user(g, "k", "1", "append"); }, "POST",
         "data-store/update/", gid + "&" + user + "&key=k&value=1&operation=append"},
    };
    for (const Case& c : cases) {
        const size_t before = server.requests().size();
        EXPECT_GT(c.send(*game), 0) << c.name;
        answers();
        auto got = server.requests();
        ASSERT_EQ(got.size(), before + 1) << c.name;
        const RecordedRequest& r = got.back();
        const std::string bare = server.base() + "/api/game/v1/" + c.path;
        EXPECT_EQ(r.method, c.method) << c.name;
        EXPECT_EQ(r.path, std::string("/api/game/v1/") + c.path) << c.name;
        if (std::string(c.method) == "GET") {
            const std::string signature = md5sum(bare + "?" + c.keys + kKey, saveDir.string());
            EXPECT_EQ(r.query, c.keys + "&signature=" + signature) << c.name;
            EXPECT_TRUE(r.body.empty()) << c.name;
        } else {
            EXPECT_EQ(r.body, c.keys + "&signature=" + md5sum(bare + kKey, saveDir.string())) << c.name;
            EXPECT_TRUE(r.query.empty()) << c.name;
        }
    }
}

TEST_F(GameJoltTest, AnswersAreReadByKind) {
    struct Case {
        const char* name;
        int kind;
        std::string body;
        GjStatus status;
        std::map<std::string, std::string> entries;
        int count;
    };
    const std::vector<Case> cases = {
        {"plain success", kGjPlain, "success:\"true\"\r\n", GjStatus::Success, {}, 0},
        {"service failure", kGjPlain, "success:\"false\"\r\nmessage:\"No such user\"\r\n", GjStatus::ServiceFailure,
         {{"error", "No such user"}}, 0},
        {"two trophies, LF", kGjRecords, "success:\"true\"\nid:\"1\"\ntitle:\"A\"\nid:\"2\"\ntitle:\"B\"\n",
         GjStatus::Success, {{"0id", "1"}, {"0title", "A"}, {"1id", "2"}, {"1title", "B"}, {"fieldnum", "1"}}, 2},
        {"two trophies, CRLF", kGjRecords, "success:\"true\"\r\nid:\"1\"\r\ntitle:\"A\"\r\nid:\"2\"\r\ntitle:\"B\"\r\n",
         GjStatus::Success, {{"0id", "1"}, {"0title", "A"}, {"1id", "2"}, {"1title", "B"}, {"fieldnum", "1"}}, 2},
        {"no records", kGjRecords, "success:\"true\"\r\n", GjStatus::Success, {}, 0},
        {"a quoted quote", kGjRecords, "success:\"true\"\ntitle:\"say \\\"hi\\\"\"\n", GjStatus::Success,
         {{"0title", "say \"hi\""}, {"fieldnum", "0"}}, 1},
        {"guest score", kGjScores, "success:\"true\"\nuser:\"\"\nguest:\"Mo\"\nscore:\"5\"\n", GjStatus::Success,
         {{"0user", ""}, {"0is_guest", "1"}, {"0guest", "Mo"}, {"0display_name", "Mo"}, {"0score", "5"},
          {"fieldnum", "0"}},
         1},
        {"user score", kGjScores, "success:\"true\"\nuser:\"Ann\"\nguest:\"\"\n", GjStatus::Success,
         {{"0user", "Ann"}, {"0is_guest", "0"}, {"0guest", ""}, {"0display_name", "Ann"}, {"fieldnum", "0"}}, 1},
        {"dump CRLF", kGjDump, "SUCCESS\r\n42", GjStatus::Success, {{"0data", "42"}}, 0},
        {"dump LF", kGjDump, "SUCCESS\n42", GjStatus::Success, {{"0data", "42"}}, 0},
        {"dump alone", kGjDump, "SUCCESS", GjStatus::Success, {{"0data", ""}}, 0},
        {"dump failure", kGjDump, "FAILURE\r\nNo such key", GjStatus::ServiceFailure, {{"error", "No such key"}}, 0},
        {"dump garbage", kGjDump, "SUCCESSFUL", GjStatus::NoResult, {}, 0},
        {"empty", kGjRecords, "", GjStatus::NoResult, {}, 0},
        {"no pair at all", kGjRecords, "<html>hello</html>", GjStatus::NoResult, {}, 0},
        {"unterminated", kGjRecords, "success:\"true\"\nid:\"1", GjStatus::Success, {}, 0},
        {"a value runs to its closing quote", kGjRecords, "success:\"true\"\nid:\"1\ntitle:\"A", GjStatus::Success,
         {{"0id", "1\ntitle:"}, {"fieldnum", "0"}}, 1},
        {"binary", kGjRecords, std::string("success:\"true\"\nid:\"\x00\xff\x01\"\n", 24), GjStatus::Success,
         {{"0id", std::string("\x00\xff\x01", 3)}, {"fieldnum", "0"}}, 1},
        {"success without line break", kGjPlain, "success:\"true\"", GjStatus::Success, {}, 0},
    };
    for (const Case& c : cases) {
        gameJolt(*game).gj_handletypemap[9000] = c.kind;
        EXPECT_EQ(gj_result_status(*game, httpEvent(9000, c.body)), c.status) << c.name;
        std::map<std::string, std::string> got(gameJolt(*game).gj_infomap.begin(), gameJolt(*game).gj_infomap.end());
        EXPECT_EQ(got, c.entries) << c.name;
        EXPECT_EQ(gj_result_data_count(*game), c.count) << c.name;
        EXPECT_FALSE(gameJolt(*game).gj_handletypemap.count(9000)) << c.name << ": the handle is forgotten";
        gj_result_clear(*game);
    }
}

TEST_F(GameJoltTest, ARepeatedKeyStartsANewRecordAndRecordsAreBounded) {
    std::string body = "success:\"true\"\n";
    for (int i = 0; i < kGjMaxRecords + 50; ++i) body += "id:\"" + std::to_string(i) + "\"\n";
    gameJolt(*game).gj_handletypemap[7] = kGjRecords;
    EXPECT_EQ(gj_result_status(*game, httpEvent(7, body)), GjStatus::Success);
    EXPECT_EQ(gj_result_data_count(*game), kGjMaxRecords);
    EXPECT_EQ(gj_result_data_field_num(*game, "id", kGjMaxRecords - 1), std::to_string(kGjMaxRecords - 1));
    EXPECT_EQ(gj_result_data_field_num(*game, "id", kGjMaxRecords), "");
}

TEST_F(GameJoltTest, ALoginCountsOnlyOnItsSuccessfulAnswer) {
    answerWith({200, "success:\"false\"\nmessage:\"Bad token\"\n"});
    const int failed = gj_user_login(*game, "ann", "wrong");
    EXPECT_FALSE(gj_user_isloggedin(*game)) << "not before the answer";
    for (HttpAnswer& a : answers()) EXPECT_EQ(gj_result_status(*game, httpEvent(a.id, a.body)), GjStatus::ServiceFailure);
    EXPECT_GT(failed, 0);
    EXPECT_FALSE(gj_user_isloggedin(*game));
    EXPECT_EQ(gj_result_error(*game), "Bad token");

    answerWith({200, "success:\"true\"\n"});
    EXPECT_EQ(roundTrip([&] { return gj_user_login(*game, "ann", "right"); }), GjStatus::Success);
    EXPECT_EQ(gj_user_username(*game), "ann");
    EXPECT_EQ(gameJolt(*game).gj_token, "right");
    gj_user_logout(*game);
    EXPECT_FALSE(gj_user_isloggedin(*game));
}

TEST_F(GameJoltTest, FailedTransfersAreTypedFailuresAndForgetTheirHandle) {
    struct Case {
        const char* name;
        CannedAnswer answer;
    };
    const std::vector<Case> cases = {
        {"HTTP 500 with a page", {500, "<html><body>oops: \"x\"</body></html>"}},
        {"a redirect", {302, "success:\"true\"\n", "Location: http://127.0.0.1:1/elsewhere\r\n"}},
        {"2 MiB", {200, "success:\"true\"\n" + std::string(2u << 20, 'a')}},
        {"never answers", {200, "", "", 0, true}},
    };
    for (const Case& c : cases) {
        answerWith(c.answer);
        EXPECT_EQ(roundTrip([&] { return gj_trophy_get(*game); }), GjStatus::TransferFailure) << c.name;
        EXPECT_TRUE(gameJolt(*game).gj_handletypemap.empty()) << c.name;
        EXPECT_TRUE(gameJolt(*game).gj_infomap.empty()) << c.name;
    }
    // An answer for an id nobody sent.
    EXPECT_EQ(gj_result_status(*game, httpEvent(12345, "success:\"true\"\n")), GjStatus::NoResult);
}

TEST_F(GameJoltTest, ARefusedConnectionIsAFailedTransferNamingThePathOnly) {
    DiagCapture diags;
    gj_init(*game, kGameId, kKey, "http://127.0.0.1:" + std::to_string(closedLocalPort()));
    logIn("ann", "secret-token");
    EXPECT_EQ(roundTrip([&] { return gj_session_open(*game); }), GjStatus::TransferFailure);
    EXPECT_TRUE(diags.saw("/api/game/v1/sessions/open/")) << diags.log();
    EXPECT_FALSE(diags.saw("secret-token")) << diags.log();
    EXPECT_FALSE(diags.saw("signature")) << diags.log();
    EXPECT_FALSE(diags.saw(kKey)) << diags.log();
}

TEST_F(GameJoltTest, WithoutAnAcceptedBaseNothingIsSent) {
    gj_init(*game, kGameId, kKey, "");
    EXPECT_EQ(gj_user_login(*game, "ann", "t"), 0);
    gj_init(*game, "", kKey, server.base());
    EXPECT_EQ(gj_user_login(*game, "ann", "t"), 0);
    answers();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(GameJoltTest, HeadlessRunsGetEachAnswerInTheFrameAfterItsRequest) {
    server.setAnswerer([](const RecordedRequest&) { return CannedAnswer{200, "success:\"true\"\n", "", 150}; });
    enter(openRoom("Room_Http", 640, 360));
    const int id = gj_session_open(*game);
    ASSERT_GT(id, 0);
    EXPECT_EQ(gameJolt(*game).gj_handletypemap.count(id), 1u);
    // Nobody handles the answer here; the pump waited for it and the map
    // entry is still there for a receiver to parse.
    step();
    EXPECT_EQ(httpClient(*game).inFlight(), 0u);
}

// ---------------------------------------------------------------- settings

TEST(GameJoltSettings, OnlyHttpsOrThisMachineCarriesATokenAndTheKeyIsNeverShown) {
    TempFolder folder("brinkhop-settings");
    struct Case {
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"https://api.gamejolt.com", "https://api.gamejolt.com"},
        {"https://api.gamejolt.com/", "https://api.gamejolt.com"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost:99", "http://localhost:99"},
        {"http://[::1]:99", "http://[::1]:99"},
        {"http://api.gamejolt.com", ""},
        {"http://127.0.0.1.evil.com", ""},
        {"ftp://api.gamejolt.com", ""},
        {"https://api.gamejolt.com/path?x=1", ""},
        {"https://user@host", ""},
    };
    for (const Case& c : cases) {
        const std::string file = folder.path() + "/settings.json";
        std::ofstream(file) << nlohmann::json{{"gamejolt_api_base", c.base},
                                              {"gamejolt_game_id", "12"},
                                              {"gamejolt_private_key", "0123456789abcdef0123456789ABCDEF"}}
                                   .dump();
        DiagCapture diags;
        BuildSettings s = readBuildSettings(file);
        EXPECT_EQ(s.gameJoltApiBase, c.expected) << c.base;
        EXPECT_EQ(s.gameJoltGameId, "12");
        EXPECT_EQ(s.gameJoltPrivateKey, "") << "upper-case hex is refused";
        EXPECT_FALSE(diags.saw("0123456789abcdef")) << diags.log();
    }
    const std::string file = folder.path() + "/settings.json";
    std::ofstream(file) << R"({"gamejolt_trophies": {"Trophie_JumpsBronze": 5, "Trophie_DeadsGold": "7", "Nope": 1},
                               "google_play_achievements": {"Trophie_JumpsBronze": "CgkI", "Trophie_DeadsGold": ""},
                               "google_play_leaderboard_jumps": "LB1"})";
    BuildSettings s = readBuildSettings(file);
    EXPECT_EQ(s.gameJoltTrophies, (std::map<std::string, long long>{{"Trophie_JumpsBronze", 5}}));
    EXPECT_EQ(s.googlePlayAchievements, (std::map<std::string, std::string>{{"Trophie_JumpsBronze", "CgkI"}}));
    EXPECT_EQ(s.googlePlayLeaderboardJumps, "LB1");
}

TEST(GameJoltSettings, TheShippedSettingsAreAccepted) {
    DiagCapture diags;
    BuildSettings s = readBuildSettings(std::string(BRINKHOP_DATA_DIR) + "/" + kBuildSettingsFile);
    EXPECT_EQ(s.gameJoltApiBase, "https://api.gamejolt.com");
    EXPECT_FALSE(s.gameJoltGameId.empty());
    EXPECT_EQ(s.gameJoltPrivateKey.size(), 32u);
    EXPECT_EQ(s.gameJoltTrophies.size(), 8u);
    EXPECT_EQ(s.googlePlayAchievements.size(), 8u);
    EXPECT_TRUE(diags.lines().empty()) << diags.log();
}

}  // namespace bh
