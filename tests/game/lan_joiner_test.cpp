// The joiner over 127.0.0.1: host and joiner worlds stepped in turn. The
// joiner's connect and its failures, the lobby, the placeholders on every
// machine, states travelling from one joiner to another, deaths as each
// machine shows them, the host going away, and bad input from the host.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/diagnostics.h"
#include "game/base/oBlock.h"
#include "game/lan/Obj_MultiplayerLAN_Player1_Server.h"
#include "game/lan/Obj_MultiplayerLAN_Player2_Server.h"
#include "game/lan/Obj_MultiplayerLAN_Player3_Server.h"
#include "game/lan/Obj_Multiplayer_Comentarista_Dead.h"
#include "game/lan/lan_players.h"
#include "tests/game/lan_scenario.h"

namespace bh {
namespace {

using namespace lan_test;
using Joiner = Obj_Multiplayer_LAN_Client;
using F = PlaceholderFate;

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

std::string fates(Game& g) {
    std::string s;
    for (int k = 1; k <= 4; ++k) {
        F f = g.exists(lan::ownKindOf(k)) ? F::Own : g.exists(lan::puppetKindOf(k)) ? F::Puppet : F::Removed;
        s += std::string(fateName(f)) + " ";
    }
    return s;
}

std::string fates(std::array<F, 4> f) {
    std::string s;
    for (F x : f) s += std::string(fateName(x)) + " ";
    return s;
}

int commentatorLines(TestWorld& w) {
    int n = 0;
    for (const char* s : {"S_Comentarista_Dead_0", "S_Comentarista_Dead_1", "S_Comentarista_Dead_2"})
        n += w.audio.timesPlayed(s);
    return n;
}

// ---------------------------------------------------------------- connecting

TEST(LanJoin, TheLobbyShowsTheNumberTheRosterAndSendsTheName) {
    Series s;
    s.makeHost();
    JoinerWorld& j = s.join(1);  // Rask
    ASSERT_FALSE(j.ended());
    EXPECT_EQ(j.joiner->IDPlayer, 2);
    s.step(70);
    EXPECT_EQ(s.host.host->slot(2).chr, "Rask") << "the name goes out every frame once read";
    EXPECT_EQ(j.joiner->TotalPlayersInRoom, 2);
    EXPECT_EQ(j.joiner->PlayerName[1], "Tobo");
    EXPECT_EQ(j.joiner->PlayerName[2], "Rask");
    EXPECT_EQ(j.joiner->PlayerName[3], "");
    EXPECT_TRUE(drew(*j.world, "You are player: 2 Total players: 2"));
    j.world.draw.recording = true;
    s.step(1);
    int idle = 0;
    for (const auto& d : j.world.draw.sprites())
        idle += (d.image == "sPlayerIdle_Tobo" || d.image == "sPlayerIdle_Rask") && d.xscale == 6;
    EXPECT_EQ(idle, 2) << "the host's and its own idle image at the markers";
    EXPECT_GT(j.joiner->Result, 0);
}

TEST(LanJoin, BeforeItsNumberTheLobbyShowsAnEmptyNumber) {
    HostWorld h;
    h.make();
    h.makeHost();
    JoinerWorld j;
    j.make("127.0.0.1", std::to_string(h.host->port));
    ASSERT_NE(j.joiner, nullptr);
    j.world.step();  // the host has not stepped: no number yet
    EXPECT_EQ(j.joiner->IDPlayer, 0);
    EXPECT_TRUE(drew(*j.world, "You are player:  Total players: 0"));
    EXPECT_NE(j.trace.str().find("\"IDPlayer\":0"), std::string::npos);
}

TEST(LanJoin, OnlyAJoinersNumberCountsAndOnlyOnce) {
    HostWorld h;
    h.make();
    h.makeHost();
    JoinerWorld j;
    j.make("127.0.0.1", std::to_string(h.host->port));
    ASSERT_NE(j.joiner, nullptr);
    DiagCapture diag;
    // The host has not stepped: these come before its own number would.
    for (int n : {0, 1, 5, 255}) {
        const auto m = bytes({lan::kPlayerNumber, n});
        j.joiner->Scr_Multiplayer_LAN_RecivedPacketClient(m.data(), m.size());
        EXPECT_FALSE(j.joiner->joined()) << n;
        EXPECT_EQ(j.joiner->IDPlayer, 0) << n;
    }
    const auto three = bytes({lan::kPlayerNumber, 3});
    j.joiner->Scr_Multiplayer_LAN_RecivedPacketClient(three.data(), three.size());
    EXPECT_TRUE(j.joiner->joined());
    EXPECT_EQ(j.joiner->IDPlayer, 3);
    const auto two = bytes({lan::kPlayerNumber, 2});
    j.joiner->Scr_Multiplayer_LAN_RecivedPacketClient(two.data(), two.size());
    EXPECT_EQ(j.joiner->IDPlayer, 3) << "the number counts once";
    EXPECT_EQ(diag.lines().size(), 2u) << "a number out of range, a second number: one line each";
}

struct ConnectCase {
    const char* name;
    std::string address, port;  // "@" in the port: the test's port
    enum Where { Nobody, FullHost, SilentListener, Host } where;
};

struct LanConnectFailure : ::testing::TestWithParam<ConnectCase> {};

TEST_P(LanConnectFailure, ShowsTheMessageAndEnds) {
    const ConnectCase& c = GetParam();
    Series s;
    s.makeHost();
    std::string port = std::to_string(freeLocalPort());
    Network silent;
    if (c.where == ConnectCase::FullHost) {
        for (int i = 0; i < 3; ++i) s.host.join();
        port = std::to_string(s.host.host->port);
    } else if (c.where == ConnectCase::SilentListener) {
        // Takes the connection and never numbers it.
        const int p = freeLocalPort();
        ASSERT_NE(silent.listen(p, nullptr), kNoSocket);
        port = std::to_string(p);
    } else if (c.where == ConnectCase::Host) {
        port = std::to_string(s.host.host->port);
    }
    std::string typed = c.port;
    if (typed == "@") typed = port;
    DiagCapture diag;
    JoinerWorld& j = *s.joiners.emplace_back(std::make_unique<JoinerWorld>());
    j.make(c.address, typed);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(s.stepUntil([&] {
        silent.poll();
        return j.ended();
    }, 20000));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(2500));
    EXPECT_EQ(j.world.system.messages, std::vector<std::string>{Joiner::kConnectFailed});
    EXPECT_EQ(s.host.host->SocketList.size(), c.where == ConnectCase::FullHost ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanConnectFailure,
    ::testing::Values(ConnectCase{"NothingListens", "127.0.0.1", "@", ConnectCase::Nobody},
                      ConnectCase{"AFullHost", "127.0.0.1", "@", ConnectCase::FullHost},
                      ConnectCase{"NoNumberWithinASecond", "127.0.0.1", "@", ConnectCase::SilentListener},
                      ConnectCase{"AName", "localhost", "@", ConnectCase::Host},
                      ConnectCase{"NoAddress", "", "@", ConnectCase::Host},
                      ConnectCase{"ABadAddress", "127.0.0.300", "@", ConnectCase::Host},
                      ConnectCase{"NoPort", "127.0.0.1", "", ConnectCase::Host},
                      ConnectCase{"PortZero", "127.0.0.1", "0", ConnectCase::Host},
                      ConnectCase{"PortTooHigh", "127.0.0.1", "65536", ConnectCase::Host},
                      ConnectCase{"PortNotWhole", "127.0.0.1", "80x", ConnectCase::Host},
                      ConnectCase{"PortWithASpace", "127.0.0.1", " 8000", ConnectCase::Host},
                      ConnectCase{"NegativePort", "127.0.0.1", "-1", ConnectCase::Host}),
    caseName<ConnectCase>);

TEST(LanJoin, AnIPv6AddressIsTried) {
    JoinerWorld j;
    j.make("::1", std::to_string(freeLocalPort()));
    ASSERT_NE(j.joiner, nullptr);
    EXPECT_NE(j.joiner->Socket, kNoSocket) << "a numeric IPv6 address is connected to";
}

// ---------------------------------------------------------------- placeholders

struct JoinerPlaceholderCase {
    const char* name;
    int joiners;
    std::array<std::array<F, 4>, 3> fate;  // on joiners 2, 3, 4
};

struct LanJoinerPlaceholders : ::testing::TestWithParam<JoinerPlaceholderCase> {};

TEST_P(LanJoinerPlaceholders, EveryMachineShowsEveryPlayerOnce) {
    const auto& c = GetParam();
    Series s;
    s.makeHost();
    for (int i = 0; i < c.joiners; ++i) s.join();
    s.step(3);  // the roster with every joiner
    s.host.host->startGame("Coloryze");
    ASSERT_TRUE(s.stepUntil([&] { return s.allIn("Room_Multiplayer_LAN_Game_Coloryze"); }));
    s.step(1);
    for (int i = 0; i < c.joiners; ++i) {
        SCOPED_TRACE("joiner " + std::to_string(i + 2));
        EXPECT_EQ(fates(*s.joiners[static_cast<size_t>(i)]->world), fates(c.fate[static_cast<size_t>(i)]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanJoinerPlaceholders,
    ::testing::Values(JoinerPlaceholderCase{"ThreePlayers",
                                            2,
                                            {{{F::Puppet, F::Own, F::Puppet, F::Removed},
                                              {F::Puppet, F::Puppet, F::Own, F::Removed},
                                              {}}}},
                      JoinerPlaceholderCase{"FourPlayers",
                                            3,
                                            {{{F::Puppet, F::Own, F::Puppet, F::Puppet},
                                              {F::Puppet, F::Puppet, F::Own, F::Puppet},
                                              {F::Puppet, F::Puppet, F::Puppet, F::Own}}}}),
    caseName<JoinerPlaceholderCase>);

// ---------------------------------------------------------------- a game

struct LanGame : ::testing::Test {
    Series s;
    JoinerWorld* j2 = nullptr;
    JoinerWorld* j3 = nullptr;

    // The host and two joiners in a game room, its countdown done.
    void SetUp() override {
        s.makeHost();
        j2 = &s.join();
        j3 = &s.join(2);  // Glimp
        s.step(3);
        s.host.host->startGame("Coloryze");
        ASSERT_TRUE(s.stepUntil([&] { return s.host.host->GameStart && j2->joiner->GameStart && j3->joiner->GameStart; }));
    }
};

TEST_F(LanGame, TheCountdownRunsOnEveryMachineAndStatesTravel) {
    EXPECT_EQ(s.host.host->PlayersLeft, (std::vector<std::string>{"Player1", "Player2", "Player3"}));
    auto* me2 = j2->world->first<Obj_MultiplayerLAN_Player2_Server>();
    ASSERT_NE(me2, nullptr);
    const double x0 = me2->x;
    j2->world->input.simulatePress(key::D);
    s.step(20);
    EXPECT_GT(me2->x, x0 + 30);
    // On the other joiner and the host, player 2's puppet follows.
    Entity* seen3 = j3->world->first(lan::puppetKindOf(2));
    Entity* seenHost = s.host.world->first(lan::puppetKindOf(2));
    ASSERT_NE(seen3, nullptr);
    ASSERT_NE(seenHost, nullptr);
    EXPECT_NEAR(seen3->x, me2->x, 12);
    EXPECT_NEAR(seenHost->x, me2->x, 12);
    EXPECT_EQ(j3->world->assets.info(seen3->sprite).name, "sPlayerRun_Tobo");
    // Player 3 (Glimp) shows as Glimp on player 2's machine.
    Entity* seen2 = j2->world->first(lan::puppetKindOf(3));
    ASSERT_NE(seen2, nullptr);
    EXPECT_EQ(j2->world->assets.info(seen2->sprite).name, "sPlayerIdle_Glimp");
    // A joiner never moves the puppet of its own number: it has none.
    EXPECT_FALSE(j2->world->exists(lan::puppetKindOf(2)));
}

enum class Cause { Spikes, Solid, Fall };
struct JoinerDeathCase {
    const char* name;
    Cause cause;
};

struct LanJoinerDeath : LanGame, ::testing::WithParamInterface<JoinerDeathCase> {};

TEST_P(LanJoinerDeath, EachMachineShowsItOnce) {
    auto* me = j2->world->first<Obj_MultiplayerLAN_Player2_Server>();
    ASSERT_NE(me, nullptr);
    Game& g = *j2->world;
    switch (GetParam().cause) {
        case Cause::Spikes: g.createByName("Obj_Pinchos", me->x - 16, me->y - 16); break;
        case Cause::Solid: g.create<oBlock>(me->x - 16, me->y - 16); break;
        case Cause::Fall:
            for (auto* b : g.all<oBlock>()) b->destroy();
            break;
    }
    ASSERT_TRUE(s.stepUntil([&] { return !s.host.world->exists(lan::puppetKindOf(2)) && !j3->world->exists(lan::puppetKindOf(2)); }, 200));
    s.step(3);  // the echo comes back to the one who died
    EXPECT_EQ(s.host.host->PlayersLeft, (std::vector<std::string>{"Player1", "Player3"}));
    struct Seen {
        const char* machine;
        TestWorld& world;
        int commentator;
    };
    for (Seen m : {Seen{"the joiner who died", j2->world, 1}, Seen{"the host", s.host.world, 0},
                   Seen{"the other joiner", j3->world, 0}}) {
        SCOPED_TRACE(m.machine);
        EXPECT_EQ(m.world->count(kindNamed("oBlood")), lan::kBloodDrops);
        EXPECT_EQ(m.world.audio.timesPlayed("S_SpikeDeath"), 1);
        EXPECT_EQ(commentatorLines(m.world), m.commentator);
    }
    EXPECT_FALSE(g.exists(lan::ownKindOf(2)));
}

INSTANTIATE_TEST_SUITE_P(Cases, LanJoinerDeath,
                         ::testing::Values(JoinerDeathCase{"Spikes", Cause::Spikes},
                                           JoinerDeathCase{"PushedIntoASolid", Cause::Solid},
                                           JoinerDeathCase{"FallenOutOfTheRoom", Cause::Fall}),
                         caseName<JoinerDeathCase>);

TEST_F(LanGame, TheHostsDeathBurstsItsPuppetOnEveryJoiner) {
    auto* me = s.host.world->first<Obj_MultiplayerLAN_Player1_Server>();
    ASSERT_NE(me, nullptr);
    KillPlayer(*me, Death::Crush);
    ASSERT_TRUE(s.stepUntil([&] { return !j2->world->exists(lan::puppetKindOf(1)) && !j3->world->exists(lan::puppetKindOf(1)); }));
    s.step(2);
    for (JoinerWorld* j : {j2, j3}) {
        EXPECT_EQ((*j->world).count(kindNamed("oBlood")), lan::kBloodDrops);
        EXPECT_EQ(j->world.audio.timesPlayed("S_SpikeDeath"), 1);
        EXPECT_EQ(commentatorLines(j->world), 0) << "only the host hears the commentator";
    }
    EXPECT_EQ(commentatorLines(s.host.world), 1);
}

TEST_F(LanGame, TheLastSurvivorWinsAndEveryoneReachesTheScores) {
    auto* me = j2->world->first<Obj_MultiplayerLAN_Player2_Server>();
    auto* host = s.host.world->first<Obj_MultiplayerLAN_Player1_Server>();
    ASSERT_TRUE(me && host);
    KillPlayer(*me, Death::Fall);
    KillPlayer(*host, Death::Crush);
    ASSERT_TRUE(s.stepUntil([&] { return s.allIn(lan::kScoresRoom); }));
    for (JoinerWorld* j : {j2, j3}) {
        EXPECT_EQ(j->joiner->points[3], 1);
        EXPECT_EQ(j->joiner->NumberOfGamesPlayed, 1);
        EXPECT_EQ(j->joiner->NumberOfGamesLeft, 2);
        EXPECT_FALSE(j->joiner->GameStart);
    }
    s.step(1);
    EXPECT_TRUE(drew(*j2->world, "NEXT GAME STARTS IN: 8"));
}

TEST_F(LanGame, AJoinerThatLeavesIsGoneFromEveryMachine) {
    j3->world.end();  // its program ends
    s.joiners.pop_back();
    ASSERT_TRUE(s.stepUntil([&] { return !j2->world->exists(lan::puppetKindOf(3)); }));
    EXPECT_EQ(s.host.host->PlayersLeft, (std::vector<std::string>{"Player1", "Player2"}));
    EXPECT_TRUE(j2->world->running());
}

TEST_F(LanGame, AJoinerThatLeavesBetweenGamesIsNotInTheNext) {
    KillPlayer(*j2->world->first<Obj_MultiplayerLAN_Player2_Server>(), Death::Fall);
    KillPlayer(*j3->world->first<Obj_MultiplayerLAN_Player3_Server>(), Death::Fall);
    ASSERT_TRUE(s.stepUntil([&] { return s.allIn(lan::kScoresRoom); }));
    j2->world.end();  // player 2 leaves in the scores room
    s.joiners.erase(s.joiners.begin());
    ASSERT_TRUE(s.stepUntil([&] { return j3->joiner->PlayerName[2].empty(); }, 100))
        << "the roster follows departures between games";
    ASSERT_TRUE(s.stepUntil([&] { return s.allIn("Room_Multiplayer_LAN_Game_Coloryze"); }, 400));
    s.step(1);
    EXPECT_EQ(fates(*j3->world), fates({F::Puppet, F::Removed, F::Own, F::Removed}));
    EXPECT_EQ(fates(*s.host.world), fates({F::Own, F::Removed, F::Puppet, F::Removed}));
}

TEST_F(LanGame, TheHostEndingMidSeriesGivesEveryJoinerTheKeepAliveMessage) {
    s.host.world.end();
    for (int i = 0; i < 400 && !(j2->ended() && j3->ended()); ++i) {
        for (JoinerWorld* j : {j2, j3})
            if (!j->ended()) j->world.step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (JoinerWorld* j : {j2, j3}) {
        EXPECT_TRUE(j->ended());
        EXPECT_EQ(j->world.system.messages, std::vector<std::string>{Joiner::kHostLost});
        EXPECT_EQ(j->joiner->Socket, kNoSocket);
    }
}

// ---------------------------------------------------------------- bad input from the host

TEST(LanJoinerInput, AFullSendQueueIsTheKeepAliveFailure) {
    Series s;
    s.makeHost();
    JoinerWorld& j = s.join();
    s.step(3);
    // Nothing is written before the next frame, so the 64 KiB queue fills now.
    const std::string big(15, 'x');
    size_t sent = 1;
    for (int i = 0; i < 20000 && sent; ++i) {
        lan::writeText(j.joiner->sendBuffer, lan::kCharacterName, big, lan::kMaxCharacterName);
        sent = j.joiner->sendToHost();
    }
    EXPECT_EQ(sent, 0u);
    ASSERT_TRUE(s.stepUntil([&] { return j.ended(); }, 20));
    EXPECT_EQ(j.world.system.messages, std::vector<std::string>{Joiner::kHostLost});
}

struct InputCase {
    const char* name;
    std::vector<uint8_t> message;
    std::function<void(Joiner&, Game&)> check;
};

std::vector<uint8_t> withText(uint8_t id, const std::string& t) {
    ByteBuffer b;
    lan::writeText(b, id, t, 200);
    return msg(b);
}

std::vector<uint8_t> scores(float share) {
    lan::ScoresFields f;
    f.points = {1, 0, 0, 0};
    f.shares = {share, share, 0.5f, 0};
    f.played = 2;
    f.left = 1;
    ByteBuffer b;
    lan::writeScores(b, f);
    return msg(b);
}

std::vector<uint8_t> roster(int n, std::array<std::string, 4> names) {
    ByteBuffer b;
    b.u8(lan::kLobbyRoster);
    b.u8(uint8_t(n));
    for (auto& s : names) b.string(s);
    return msg(b);
}

std::vector<uint8_t> state(uint8_t id, const std::string& sprite, int xs) {
    ByteBuffer b;
    lan::writePlayerState(b, id, 40, 50, sprite, 2, xs, 1);
    return msg(b);
}

TEST(LanJoinerInput, BadValuesFromTheHostAreBoundedAndReportedOnce) {
    const std::vector<InputCase> cases = {
        {"ARoomWithAPath", withText(lan::kRoomChange, "../../etc/passwd"),
         [](Joiner& j, Game&) { EXPECT_EQ(j.RoomToGo, ""); }},
        {"ARoomFileName", withText(lan::kRoomChange, "Room_Multiplayer_LAN_Scores.json"),
         [](Joiner& j, Game&) { EXPECT_EQ(j.RoomToGo, ""); }},
        {"ALevelRoom", withText(lan::kRoomChange, "Room_C1_Lvl1"), [](Joiner& j, Game&) { EXPECT_EQ(j.RoomToGo, ""); }},
        {"AnUnknownGame", withText(lan::kRoomChange, "Room_Multiplayer_LAN_Game_Chess"),
         [](Joiner& j, Game&) { EXPECT_EQ(j.RoomToGo, ""); }},
        {"ASecondNumber", bytes({lan::kPlayerNumber, 3}), [](Joiner& j, Game&) { EXPECT_EQ(j.IDPlayer, 2); }},
        {"PlayerDiedForNobody", bytes({lan::kPlayerDied, 9}),
         [](Joiner&, Game& g) { EXPECT_FALSE(g.soundPlaying("S_SpikeDeath")); }},
        {"PlayerDiedZero", bytes({lan::kPlayerDied, 0}),
         [](Joiner&, Game& g) { EXPECT_FALSE(g.soundPlaying("S_SpikeDeath")); }},
        {"ARosterOfNine", roster(9, {"Tobo", "Rask", "Megatron", ""}),
         [](Joiner& j, Game&) {
             EXPECT_EQ(j.TotalPlayersInRoom, 4);
             EXPECT_EQ(j.PlayerName[3], "Tobo") << "no character: taken as Tobo";
             EXPECT_EQ(j.PlayerName[4], "");
         }},
        {"ANotANumberShare", scores(std::numeric_limits<float>::quiet_NaN()),
         [](Joiner& j, Game&) {
             EXPECT_EQ(j.shares[1], 0);
             EXPECT_EQ(j.shares[3], 0.5);
         }},
        {"AnInfiniteShare", scores(std::numeric_limits<float>::infinity()),
         [](Joiner& j, Game&) { EXPECT_EQ(j.shares[1], 1); }},
        {"AShareAboveOne", scores(7), [](Joiner& j, Game&) { EXPECT_EQ(j.shares[2], 1); }},
        {"AShareBelowZero", scores(-2), [](Joiner& j, Game&) { EXPECT_EQ(j.shares[1], 0); }},
        {"AnImageThatIsNone", state(lan::kHostState, "sNoSuchImage", 1),
         [](Joiner& j, Game& g) {
             EXPECT_EQ(j.states[1].sprite, "sPlayerIdle_Tobo");
             EXPECT_EQ(g.assets.findSprite("sNoSuchImage"), kNoSprite);
         }},
        {"AHugeScale", state(lan::kHostState, "sPlayerRun_Rask", -100),
         [](Joiner& j, Game&) { EXPECT_EQ(j.states[1].xscale, -1); }},
        {"ItsOwnStateRelayed", state(lan::kRelayStateP2, "sPlayerRun_Rask", 1),
         [](Joiner& j, Game&) { EXPECT_EQ(j.states[2].x, 0) << "its own player is simulated here"; }},
        {"AStateCutShort", bytes({lan::kHostState, 1, 0, 2}), [](Joiner& j, Game&) { EXPECT_EQ(j.states[1].x, 0); }},
        {"AnUnknownId", bytes({77, 1, 2, 3}), [](Joiner&, Game&) {}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        Series s;
        s.makeHost();
        JoinerWorld& j = s.join();
        ASSERT_EQ(j.joiner->IDPlayer, 2);
        DiagCapture diag;
        j.joiner->Scr_Multiplayer_LAN_RecivedPacketClient(c.message.data(), c.message.size());
        const size_t reported = diag.lines().size();
        for (int i = 0; i < 3; ++i) j.joiner->Scr_Multiplayer_LAN_RecivedPacketClient(c.message.data(), c.message.size());
        j.world.step();
        c.check(*j.joiner, *j.world);
        EXPECT_TRUE(j.world->running()) << "the game keeps running";
        EXPECT_EQ(j.world->room().name, lan::kLobbyRoom);
        EXPECT_EQ(diag.lines().size(), reported) << "once per kind of fault";
        // Unknown ids, its own relayed state and scales (only their sign is
        // taken) are no fault.
        const std::string n = c.name;
        if (n != "AnUnknownId" && n != "ItsOwnStateRelayed" && n != "AHugeScale") {
            ASSERT_GE(reported, 1u);
            EXPECT_NE(diag.texts()[0].find("host 127.0.0.1:"), std::string::npos) << diag.texts()[0];
        }
    }
}

TEST(LanJoinerInput, ARoomChangeToAGameRoomIsFollowedAtTheNextEndUpdate) {
    Series s;
    s.makeHost();
    JoinerWorld& j = s.join();
    const auto m = withText(lan::kRoomChange, "Room_Multiplayer_LAN_Game_ShyFloor");
    j.joiner->Scr_Multiplayer_LAN_RecivedPacketClient(m.data(), m.size());
    EXPECT_EQ(j.joiner->RoomToGo, "Room_Multiplayer_LAN_Game_ShyFloor");
    j.world.step();
    j.world.step();
    EXPECT_EQ(j.world->room().name, "Room_Multiplayer_LAN_Game_ShyFloor");
    EXPECT_EQ(j.joiner->RoomToGo, "");
}

}  // namespace
}  // namespace bh
