// The social controller and the award ladders, played in a world whose Game
// Jolt service is a server on 127.0.0.1: the stored login, the session and
// its pings, the trophies at their thresholds (sent once, written on their
// success, tried again after a failure), Steam's achievements, the sign-in
// button, and the Android path on the local Google Play layer.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/http_client.h"
#include "game/base/build_settings.h"
#include "game/base/google_play_client.h"
#include "game/base/steam_client.h"
#include "game/online/Obj_Social_Controller.h"
#include "game/online/Obj_Social_GameJolt.h"
#include "game/online/awards.h"
#include "game/online/gamejolt.h"
#include "scenario.h"
#include "tests/support/local_http_server.h"

namespace bh {

namespace {

constexpr int kFirstTrophyId = 100001;  // in the order of kAwardFlagKeys

std::string queryValue(const std::string& query, const std::string& key) {
    const std::string at = key + "=";
    size_t p = query.starts_with(at) ? 0 : query.find("&" + at);
    if (p == std::string::npos) return "";
    p += query[p] == '&' ? at.size() + 1 : at.size();
    return query.substr(p, query.find('&', p) - p);
}

// The real client, noting each address in the order the game sends it
// (the server sees parallel transfers in any order).
class NotingHttpClient : public HttpClient {
public:
    NotingHttpClient(std::unique_ptr<HttpClient> inner, std::vector<std::string>& sent)
        : inner_(std::move(inner)), sent_(sent) {}
    int get(const std::string& url) override {
        sent_.push_back(url);
        return inner_->get(url);
    }
    int post(const std::string& url, const std::string& body) override {
        sent_.push_back(url);
        return inner_->post(url, body);
    }
    void collect(std::vector<HttpAnswer>& out, bool wait) override { inner_->collect(out, wait); }
    size_t inFlight() const override { return inner_->inFlight(); }

private:
    std::unique_ptr<HttpClient> inner_;
    std::vector<std::string>& sent_;
};

}  // namespace

class SocialTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        BuildSettings s;
        s.gameJoltApiBase = server.base();
        s.gameJoltGameId = "4242";
        s.gameJoltPrivateKey = "0123456789abcdef0123456789abcdef";
        for (int i = 0; i < 8; ++i) {
            s.gameJoltTrophies[kAwardFlagKeys[i]] = kFirstTrophyId + i;
            s.googlePlayAchievements[kAwardFlagKeys[i]] = std::string("ach_") + kAwardFlagKeys[i];
        }
        s.googlePlayLeaderboardJumps = "lb_jumps";
        s.googlePlayLeaderboardCoins = "lb_coins";
        settings = s;
    }
    void TearDown() override {
        world.end();
        ScenarioTest::TearDown();
    }
    BuildSettings settings;  // the online settings every world of the test uses

    void saveWith(double jumps, double deaths, const std::string& user = "ann", const std::string& token = "good",
                  OsKind os = OsKind::Desktop) {
        Scr_Saving_ResetAll(saves, os);
        SaveAccess save(saves);
        save.write("Config", "JumpsPerformed", jumps);
        save.write("Config", "TotalDeaths", deaths);
        save.write("GameJolt", "GJUser", std::string_view(user));
        save.write("GameJolt", "GJToken", std::string_view(token));
    }
    // A world as the game starts it: the clients, a room, the controller.
    void start(OsKind os = OsKind::Desktop, std::vector<PlacedObject> objects = {}) {
        makeGame(os);
        useBuildSettings(*game, settings);
        useHttpClient(*game, std::make_unique<NotingHttpClient>(makeCurlHttpClient({2000, 3000}), sentInOrder));
        if (os == OsKind::Desktop)
            useSteamClient(*game,
                           std::make_unique<LocalSteamClient>(saveDir.string() + "/steam", steamAnswerSink(*game)));
        Game* g = game.get();
        game->addFramePump([g] { googlePlayClient(*g).pump(*g); });
        makeSocialController(*game);
        RoomData r = openRoom("Room_Social", kScreenWidth, kScreenHeight);
        r.objects = std::move(objects);
        enter(r);
    }

    // The trophy ids sent, in the order sent.
    std::vector<int> trophiesSent() const {
        std::vector<int> out;
        const std::string path = "/api/game/v1/trophies/add-achieved/?";
        for (const std::string& url : sentInOrder)
            if (size_t at = url.find(path); at != std::string::npos)
                out.push_back(std::stoi(queryValue(url.substr(at + path.size()), "trophy_id")));
        return out;
    }
    int sentTo(const std::string& path) const {
        int n = 0;
        for (const RecordedRequest& r : server.requests()) n += r.path == "/api/game/v1/" + path;
        return n;
    }
    double flag(const char* section, const char* key) {
        SaveAccess save(saves);
        return save.readReal(section, key, 0);
    }
    bool steamUnlocked(const char* name) { return steamClient(*game).getAchievement(name); }

    // The service: a login with the token "good" succeeds; trophies fail
    // while `trophyFailures` is above 0.
    CannedAnswer serve(const RecordedRequest& r) {
        const std::string ok = "success:\"true\"\r\n";
        const std::string no = "success:\"false\"\r\nmessage:\"No\"\r\n";
        if (r.path.ends_with("users/auth/")) return {200, queryValue(r.query, "user_token") == "good" ? ok : no};
        if (r.path.ends_with("trophies/add-achieved/")) {
            CannedAnswer a{200, trophyFailures > 0 ? no : ok, "", trophyDelayMs};
            if (trophyFailures > 0) --trophyFailures;
            return a;
        }
        if (r.path.ends_with("sessions/ping/") && failPings) return {200, no};
        return {200, ok};
    }

    std::vector<std::string> sentInOrder;
    std::atomic<int> trophyFailures{0};
    std::atomic<int> trophyDelayMs{0};
    std::atomic<bool> failPings{false};
    LocalHttpServer server{[this](const RecordedRequest& r) { return serve(r); }};
};

TEST_F(SocialTest, TheStoredLoginOpensASessionAndTheChecksSendEachDueTrophyOnce) {
    struct Case {
        const char* name;
        double jumps, deaths;
        std::vector<int> trophies;  // offsets from the first id, in the order sent
    };
    const Case cases[] = {
        {"below every threshold", 149, 49, {}},
        {"150 jumps", 150, 0, {0}},
        {"449 jumps", 449, 0, {0}},
        {"450 jumps", 450, 0, {0, 1}},
        {"2000 jumps and 50 deaths", 2000, 50, {0, 1, 2, 4}},
        {"every award", 10000, 8000, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        saveWith(c.jumps, c.deaths);
        const size_t before = trophiesSent().size();
        const int sessions = sentTo("sessions/open/");
        start();
        EXPECT_FALSE(gj_user_isloggedin(*game)) << "not before the answer";
        step();
        EXPECT_TRUE(gj_user_isloggedin(*game)) << c.name << ": headless, the answer comes the frame after";
        step();
        EXPECT_TRUE(gj_user_isloggedin(*game)) << c.name;
        EXPECT_EQ(sentTo("sessions/open/"), sessions + 1) << c.name;
        step(200);  // five checks
        std::vector<int> sent = trophiesSent();
        sent.erase(sent.begin(), sent.begin() + before);
        std::vector<int> expected;
        for (int k : c.trophies) expected.push_back(kFirstTrophyId + k);
        EXPECT_EQ(sent, expected) << c.name;
        for (int i = 0; i < 8; ++i) {
            const bool due = std::find(c.trophies.begin(), c.trophies.end(), i) != c.trophies.end();
            EXPECT_EQ(flag("GameJolt", kAwardFlagKeys[i]), due ? 1 : 0) << c.name << " " << kAwardFlagKeys[i];
            EXPECT_EQ(steamUnlocked(kAwardTable[i].steamName), due) << c.name << " " << kAwardTable[i].steamName;
            EXPECT_EQ(flag("GooglePlay", kAwardFlagKeys[i]), 0) << "no Google Play on desktop";
        }
        world.end();
        std::filesystem::remove_all(saveDir / "steam");
    }
}

TEST_F(SocialTest, LoggedOutNothingIsSentWhileSteamUnlocks) {
    saveWith(500, 60, "", "");
    start();
    step(100);
    EXPECT_TRUE(server.requests().empty()) << "no login without a stored name and token, no trophies";
    for (const char* key : kAwardFlagKeys) EXPECT_EQ(flag("GameJolt", key), 0) << key;
    EXPECT_TRUE(steamUnlocked("MINI_HOPPING_MAN"));
    EXPECT_TRUE(steamUnlocked("HOPPING_MAN"));
    EXPECT_TRUE(steamUnlocked("WE_ALL_HAVE_MISTAKES"));
    EXPECT_FALSE(steamUnlocked("JUMPING_MAN"));
}

TEST_F(SocialTest, AStoredTokenTheServiceRefusesLogsNobodyIn) {
    saveWith(500, 0, "ann", "stale");
    start();
    step(100);
    EXPECT_FALSE(gj_user_isloggedin(*game));
    EXPECT_EQ(sentTo("users/auth/"), 1);
    EXPECT_EQ(sentTo("sessions/open/"), 0);
    EXPECT_TRUE(trophiesSent().empty());
}

TEST_F(SocialTest, OfflineNoAwardIsAttempted) {
    saveWith(500, 60);
    system.network = false;
    start();
    step(100);
    EXPECT_TRUE(trophiesSent().empty());
    for (const char* key : kAwardFlagKeys) EXPECT_EQ(flag("GameJolt", key), 0) << key;
    EXPECT_FALSE(steamUnlocked("MINI_HOPPING_MAN"));
    system.network = true;
    step(41);
    EXPECT_EQ(trophiesSent(), (std::vector<int>{kFirstTrophyId, kFirstTrophyId + 1, kFirstTrophyId + 4}))
        << "sent at the first check after reconnecting";
}

TEST_F(SocialTest, AFailedTrophyKeepsItsFlagAtZeroAndIsSentAgainLater) {
    saveWith(150, 0);
    trophyFailures = 2;
    start();
    step(37);  // the first check at 35, its answer the frame after
    EXPECT_EQ(trophiesSent().size(), 1u);
    EXPECT_EQ(flag("GameJolt", "Trophie_JumpsBronze"), 0) << "not written before the service says yes";
    step(40);
    EXPECT_EQ(trophiesSent().size(), 1u) << "waits 40 frames after a failure";
    step(400);
    EXPECT_EQ(trophiesSent(), (std::vector<int>(3, kFirstTrophyId)));
    EXPECT_EQ(flag("GameJolt", "Trophie_JumpsBronze"), 1);
    step(400);
    EXPECT_EQ(trophiesSent().size(), 3u) << "never again once written";
}

TEST_F(SocialTest, OneTrophyRequestIsInFlightAtATime) {
    saveWith(150, 0);
    trophyDelayMs = 1500;
    start();
    step(2);  // logged in
    ASSERT_TRUE(gj_user_isloggedin(*game));
    setHttpWaitsEachFrame(*game, false);  // as in a window: nothing waits
    step(300);                            // seven checks while the first answer is on its way
    EXPECT_EQ(trophiesSent().size(), 1u);
    EXPECT_EQ(flag("GameJolt", "Trophie_JumpsBronze"), 0);
    for (int i = 0; i < 500 && flag("GameJolt", "Trophie_JumpsBronze") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        step();
    }
    EXPECT_EQ(flag("GameJolt", "Trophie_JumpsBronze"), 1);
    EXPECT_EQ(trophiesSent().size(), 1u);
}

TEST_F(SocialTest, TheSessionIsPingedEvery30SecondsUntilLogout) {
    saveWith(0, 0);
    start();
    const int perPing = 30 * 60;
    step(2 + perPing);
    EXPECT_EQ(sentTo("sessions/ping/"), 1);
    EXPECT_EQ(queryValue(server.requests().back().query, "status"), "active");
    step(perPing);
    EXPECT_EQ(sentTo("sessions/ping/"), 2);
    gj_user_logout(*game);
    step(3 * perPing);
    EXPECT_EQ(sentTo("sessions/ping/"), 2) << "no pings with nobody logged in";
}

TEST_F(SocialTest, AFailedPingEndsThePings) {
    saveWith(0, 0);
    failPings = true;
    start();
    step(2 + 3 * 30 * 60);
    EXPECT_EQ(sentTo("sessions/ping/"), 1);
}

TEST_F(SocialTest, TheButtonAsksForNameAndTokenAndKeepsOnlyAnAcceptedLogin) {
    saveWith(0, 0, "", "");
    draw.recording = true;
    start(OsKind::Desktop, {placed("Obj_Social_GameJolt", 100, 100)});
    step(2);
    auto textAt = [&] {
        for (const DrawCommand& t : draw.texts())
            if (t.x == 160 && t.y == 100) return t.text;
        return std::string("(none)");
    };
    auto click = [&] {
        game->input.mouseRoom(100, 100);
        game->input.mouseButton(MouseButton::Left, true);
        step();
        game->input.mouseButton(MouseButton::Left, false);
        step(3);
    };
    Entity* button = game->first(kindNamed("Obj_Social_GameJolt"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(textAt(), kGameJoltLoggedOutText);
    EXPECT_EQ(button->frame, 0);

    system.answers = {"ann", "typo"};
    click();
    EXPECT_TRUE(system.answers.empty()) << "asked twice";
    EXPECT_FALSE(gj_user_isloggedin(*game));
    {
        SaveAccess save(saves);
        EXPECT_EQ(save.readString("GameJolt", "GJUser", ""), "") << "a refused login is not kept";
        EXPECT_EQ(save.readString("GameJolt", "GJToken", ""), "");
    }
    system.answers = {"ann", "good"};
    click();
    EXPECT_EQ(textAt(), std::string(kGameJoltWelcome) + "ann");
    EXPECT_EQ(button->frame, 1);
    EXPECT_EQ(sentTo("sessions/open/"), 1);
    {
        SaveAccess save(saves);
        EXPECT_EQ(save.readString("GameJolt", "GJUser", ""), "ann");
        EXPECT_EQ(save.readString("GameJolt", "GJToken", ""), "good");
    }
    std::ifstream file(saves.path());
    const std::string raw((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(raw.find("GJToken=good"), std::string::npos) << "the token is sealed in the file";

    click();
    EXPECT_EQ(sentTo("sessions/close/"), 1);
    EXPECT_FALSE(gj_user_isloggedin(*game));
    EXPECT_EQ(textAt(), kGameJoltLoggedOutText);

    system.answers = {"", ""};  // cancelled
    const size_t before = server.requests().size();
    click();
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(SocialTest, OnAndroidAwardsAndScoresGoToGooglePlay) {
    saveWith(150, 0, "", "", OsKind::Android);
    start(OsKind::Android, {placed("Obj_LoginAndroid", 100, 100), placed("Obj_AchievementsShow", 200, 100),
                            placed("Obj_LeaderboardsShow", 300, 100)});
    globals(*game).JumpsPerformed = 150;
    globals(*game).TotalCoins = 12;
    step(2);
    EXPECT_TRUE(googlePlayClient(*game).signedIn()) << "the sign-in button signs in when it is made";
    EXPECT_EQ(globals(*game).OurName, "Player");
    EXPECT_EQ(globals(*game).OurId, "local-player");
    step(40);
    EXPECT_EQ(flag("GooglePlay", "Trophie_JumpsBronze"), 1);
    EXPECT_EQ(flag("GooglePlay", "Trophie_JumpsSilver"), 0);
    std::ifstream in(saveDir / "googleplay" / "posted.json");
    nlohmann::json posted = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(posted.is_object());
    EXPECT_EQ(posted["achievements"], (nlohmann::json{{"ach_Trophie_JumpsBronze", 100}}));
    EXPECT_EQ(posted["scores"], (nlohmann::json{{"lb_coins", 12}, {"lb_jumps", 150}}));
    EXPECT_EQ(posted["loads"].size(), 6u) << "friends, progress and both leaderboards twice";
    EXPECT_TRUE(server.requests().empty());
}

// A draw backend whose screen can be saved.
struct SavingDraw : RecordingDraw {
    bool screenshot(const std::string& path) override {
        std::ofstream(path, std::ios::binary) << "picture";
        return true;
    }
};

TEST_F(SocialTest, SteamsScreenshotKeySavesTheScreenAndSendsIt) {
    saveWith(0, 0, "", "");
    SavingDraw pictures;
    world.useBackends(&pictures);
    start();
    step();
    steamClient(*game).requestScreenshot();
    step();
    const auto sent = saveDir / "steam" / "screenshots" / "screenshot_0001_1280x720.png";
    EXPECT_TRUE(std::filesystem::exists(saveDir / "Brinkhop_Steam_Screenshot.png"));
    EXPECT_TRUE(std::filesystem::exists(sent));
    step();
    EXPECT_FALSE(std::filesystem::exists(saveDir / "steam" / "screenshots" / "screenshot_0002_1280x720.png"))
        << "one key, one screenshot";
    world.end();
}

TEST_F(SocialTest, OnDesktopTheGooglePlayButtonsRemoveThemselves) {
    saveWith(0, 0, "", "");
    start(OsKind::Desktop, {placed("Obj_LoginAndroid", 100, 100), placed("Obj_AchievementsShow", 200, 100),
                            placed("Obj_LeaderboardsShow", 300, 100)});
    step();
    for (const char* kind : {"Obj_LoginAndroid", "Obj_AchievementsShow", "Obj_LeaderboardsShow"})
        EXPECT_EQ(game->count(kindNamed(kind)), 0) << kind;
    EXPECT_EQ(game->count(kindNamed("Obj_Social_Controller")), 1);
}

}  // namespace bh

namespace bh {

// The runner as players start it, pointed by --settings at a server on this
// machine: the controller is made at start-up whatever the first room, sends
// the stored login, and lives on through a room change.
TEST(SocialStartUp, TheControllerIsMadeAtStartWithTheSettingsGivenOnTheCommandLine) {
    TempFolder folder("brinkhop-social-start");
    LocalHttpServer server([](const RecordedRequest&) { return CannedAnswer{200, "success:\"true\"\r\n"}; });
    const std::string settings = folder.path() + "/settings.json";
    std::ofstream(settings) << nlohmann::json{{"gamejolt_api_base", server.base()},
                                              {"gamejolt_game_id", "77"},
                                              {"gamejolt_private_key", "0123456789abcdef0123456789abcdef"}}
                                   .dump();
    const std::string saveDir = folder.path() + "/save";
    {
        SaveFile saves(saveDir);
        Scr_Saving_ResetAll(saves, OsKind::Desktop);
        SaveAccess save(saves);
        save.write("GameJolt", "GJUser", std::string_view("ann"));
        save.write("GameJolt", "GJToken", std::string_view("good"));
    }
    RunnerOptions run = headlessRun(saveDir, "Room_C1_Lvl1");
    run.settingsFile = settings;
    TestWorld world;
    ASSERT_TRUE(world.start(run, gameHooks()));
    ASSERT_EQ(world->count(kindNamed("Obj_Social_Controller")), 1);
    world.step(3);
    world->gotoRoom("Room_C1_Lvl2");
    world.step(3);
    EXPECT_EQ(world->count(kindNamed("Obj_Social_Controller")), 1) << "it lives across rooms";
    EXPECT_TRUE(gj_user_isloggedin(*world));
    std::vector<std::string> paths;
    for (const RecordedRequest& r : server.requests()) paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/api/game/v1/users/auth/", "/api/game/v1/sessions/open/"}));
    world.end();
}

TEST(SocialStartUp, TheCommandLineTakesASettingsFile) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parseRunnerArgs({"--headless", "--settings", "/tmp/x.json"}, o, error)) << error;
    EXPECT_EQ(o.settingsFile, "/tmp/x.json");
    EXPECT_EQ(gameOptions(o).settingsFile, "/tmp/x.json");
    EXPECT_FALSE(parseRunnerArgs({"--settings"}, o, error));
}

}  // namespace bh

namespace bh {

TEST(SocialStartUp, AHeadlessRunWithTheShippedSettingsStaysOnThisMachine) {
    TempFolder folder("brinkhop-social-offline");
    {
        SaveFile saves(folder.path());
        Scr_Saving_ResetAll(saves, OsKind::Desktop);
        SaveAccess save(saves);
        save.write("GameJolt", "GJUser", std::string_view("ann"));
        save.write("GameJolt", "GJToken", std::string_view("good"));
    }
    TestWorld world;
    ASSERT_TRUE(world.start(headlessRun(folder.path(), "Room_C1_Lvl1"), gameHooks()));
    EXPECT_FALSE(gameJolt(*world).on()) << "the shipped API base is not this machine";
    world.step(2);
    EXPECT_EQ(httpClient(*world).inFlight(), 0u);
    world.end();
}

}  // namespace bh

namespace bh {

// The main menu's sign-in, played by an input script with `answer` lines
// through the headless runner, against a server given by --settings.
TEST(SocialStartUp, TheMenusSignInTakesItsAnswersFromTheInputScript) {
    TempFolder folder("brinkhop-social-menu");
    LocalHttpServer server([](const RecordedRequest& r) {
        const bool good = r.query.find("user_token=good") != std::string::npos || !r.path.ends_with("auth/");
        return CannedAnswer{200, good ? "success:\"true\"\r\n" : "success:\"false\"\r\nmessage:\"No\"\r\n"};
    });
    const std::string settings = folder.path() + "/settings.json";
    std::ofstream(settings) << nlohmann::json{{"gamejolt_api_base", server.base()},
                                              {"gamejolt_game_id", "77"},
                                              {"gamejolt_private_key", "0123456789abcdef0123456789abcdef"}}
                                   .dump();
    const std::string script = folder.path() + "/signin.input";
    std::ofstream(script) << "3 answer ann\n3 answer good\n3 mouse 52 52\n4 mousepress left\n5 mouserelease left\n";
    RunnerOptions run = headlessRun(folder.path() + "/save", "Room_Menu");
    run.settingsFile = settings;
    run.inputFile = script;
    run.frames = 12;
    run.traceFile = folder.path() + "/trace.jsonl";
    run.traceText = true;
    run.traceKinds = {"Obj_Social_GameJolt"};
    ASSERT_EQ(runHeadless(run, gameHooks()), 0);

    std::vector<std::string> paths;
    for (const RecordedRequest& r : server.requests()) paths.push_back(r.path + "?" + r.query);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths[0].starts_with("/api/game/v1/users/auth/?game_id=77&username=ann&user_token=good&signature="))
        << paths[0];
    EXPECT_TRUE(paths[1].starts_with("/api/game/v1/sessions/open/"));
    SaveFile saves(folder.path() + "/save");
    SaveAccess save(saves);
    EXPECT_EQ(save.readString("GameJolt", "GJUser", ""), "ann");
    std::ifstream trace(run.traceFile);
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    EXPECT_NE(last.find("\"Welcome ann\""), std::string::npos) << last.substr(0, 400);
}

}  // namespace bh
