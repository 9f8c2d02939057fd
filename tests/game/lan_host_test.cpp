// The LAN host over 127.0.0.1: test peers speaking the wire connect to a host
// world stepped frame by frame. Every wait is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "engine/diagnostics.h"
#include "engine/network.h"
#include "engine/rng.h"
#include "game/base/build_settings.h"
#include "game/base/save_file.h"
#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"
#include "game/lan/Obj_MultiplayerLAN_Player2_Client.h"
#include "game/lan/Obj_MultiplayerLAN_Player3_Client.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_names.h"
#include "game/lan/lan_services.h"
#include "game/lan/lan_wire.h"
#include "tests/support/case_names.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_peer.h"

namespace bh {
namespace {

using Host = Obj_Multiplayer_LAN_Server;

std::vector<uint8_t> msg(const ByteBuffer& b) { return {b.data(), b.data() + b.size()}; }

std::vector<uint8_t> playerState(double x, double y, const std::string& sprite, double frame = 0, double xs = 1,
                                 double ys = 1) {
    ByteBuffer b;
    lan::writePlayerState(b, lan::kPlayerState, x, y, sprite, frame, xs, ys);
    return msg(b);
}

std::vector<uint8_t> characterName(const std::string& n) {
    ByteBuffer b;
    lan::writeText(b, lan::kCharacterName, n, 64);
    return msg(b);
}

std::string textOf(const std::vector<uint8_t>& m) {  // a RoomChange's room
    return std::string(m.begin() + 1, m.end() - 1);
}

struct LanHost : ::testing::Test {
    TempFolder folder{"brinkhop-lan"};
    TestWorld world;
    Host* host = nullptr;
    std::vector<std::unique_ptr<TestPeer>> peers;

    void SetUp() override {
        world.make(headlessOptions(7));
        saveFile(*world).setFolder(folder.path());
        for (const char* g : lan::kGameNames) world->addRoom(openRoom(lan::gameRoom(g), 1280, 720));
        RoomData scores = openRoom(lan::kScoresRoom, 1280, 720);
        scores.start = "Room_Multiplayer_LAN_Scores_Start";
        world->addRoom(scores);
        world->addRoom(openRoom(lan::kLobbyRoom, 1280, 720));
        lanOptions(*world).portSearchStart = freeLocalPort();
        trace.str("");
        world->setTrace({&trace, {"Obj_Multiplayer_LAN_Server"}, true});  // keeps the drawn texts
    }
    std::ostringstream trace;

    // The host, made as the screens make it: the set-up data reaches the lobby.
    void makeHost(std::vector<std::string> games = {"Coloryze"}, int rounds = 3) {
        std::string error;
        ASSERT_TRUE(world.enter(openRoom(lan::kSetUpRoom, 1280, 720), error)) << error;
        auto* setUp = world->create<Obj_Menu_Multiplayer_LAN_DataHandeler>(0, 0);
        setUp->GamesPicked = std::move(games);
        setUp->NumberOfGamesToPlay = rounds;
        world->gotoRoom(lan::kLobbyRoom);
        world.step(2);
        host = world->first<Host>();
        ASSERT_NE(host, nullptr);
    }

    // Steps the host a frame at a time, letting every peer read, until `done`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world.step();
            for (auto& p : peers) p->pump(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // A peer connected and numbered (or refused: its number is then 0).
    TestPeer& join(int* number = nullptr) {
        peers.push_back(std::make_unique<TestPeer>());
        TestPeer& p = *peers.back();
        EXPECT_TRUE(p.connect(host->port));
        stepUntil([&] { return !p.withId(lan::kPlayerNumber).empty() || p.closedByOtherEnd(); });
        const auto numbers = p.withId(lan::kPlayerNumber);
        if (number) *number = numbers.empty() ? 0 : numbers[0][1];
        return p;
    }

    void leave(TestPeer& p) {
        const size_t before = host->SocketList.size();
        p.close();
        stepUntil([&] { return host->SocketList.size() < before; });
    }

    // Steps until `p` has a message it did not have, with id `id`.
    std::vector<uint8_t> next(TestPeer& p, uint8_t id) {
        const size_t had = p.withId(id).size();
        stepUntil([&] { return p.withId(id).size() > had; });
        const auto all = p.withId(id);
        return all.size() > had ? all.back() : std::vector<uint8_t>{};
    }

    // The first message with id `id` that `p` has had, stepping until it has one.
    std::vector<uint8_t> firstOf(TestPeer& p, uint8_t id) {
        stepUntil([&] {
            p.pump(1);
            return !p.withId(id).empty();
        });
        const auto all = p.withId(id);
        return all.empty() ? std::vector<uint8_t>{} : all.front();
    }

    bool sawText(const std::string& text) {
        for (const DrawnText& t : world->draw().drawnTexts())
            if (t.text == text) return true;
        return false;
    }

    // Starts a game with the survivors given, as the countdown leaves it.
    void runningGame(std::vector<std::string> left) {
        host->startGame(host->GameList.front());
        world.step();
        host->PlayersLeft = std::move(left);
        host->setTimer(Host::kStartTimer, 1);
        world.step();
        ASSERT_TRUE(host->GameStart);
    }
};

TEST_F(LanHost, CreationOpensThePortLearnsTheAddressAndTakesTheSetUp) {
    makeHost({"Coloryze", "ShyFloor", "TheBoulder", "GemFinders"}, 5);
    EXPECT_TRUE(host->ServerCreated);
    EXPECT_EQ(host->port, lanOptions(*world).portSearchStart);
    EXPECT_EQ(host->NumberOfGamesToPlay, 5);
    auto sorted = host->GameList;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Coloryze", "GemFinders", "ShyFloor", "TheBoulder"}));
    EXPECT_FALSE(world->exists(kindOf<Obj_Menu_Multiplayer_LAN_DataHandeler>())) << "the set-up ended";
    EXPECT_GE(host->udpPort, 49152);
    EXPECT_LE(host->udpPort, 65535);
    EXPECT_EQ(host->str, "0");
    // The headless world broadcasts to this machine only; its own datagram names it.
    ASSERT_TRUE(stepUntil([&] { return !host->IPGUY.empty(); }, 50));
    EXPECT_EQ(host->IPGUY, "127.0.0.1");
    EXPECT_EQ(host->udpSocket, kNoSocket) << "the UDP socket is closed once it has told the address";
    EXPECT_TRUE(sawText("ATTEMPING TO CREATE SERVER..."));
    EXPECT_FALSE(host->ShowResult);
    world.step(60);
    EXPECT_TRUE(host->ShowResult);
    EXPECT_EQ(host->name, "Tobo");
    EXPECT_TRUE(sawText("NEED MORE PLAYERS#TO START"));
    EXPECT_TRUE(sawText("CURRENT NUMBER OF PLAYERS IN THIS SERVER: 1"));
    EXPECT_TRUE(sawText("MAKE SURE YOUR FRIENDS ARE ON THE SAME NET AND#TELL THEM TO CONNECT TO THIS IP: 127.0.0.1 IPV4: 0"));
    EXPECT_TRUE(sawText(std::to_string(host->port)));
}

TEST_F(LanHost, ThePortSearchTakesTheNextPortThatOpens) {
    Network other;
    const int taken = lanOptions(*world).portSearchStart;
    ASSERT_NE(other.listen(taken, nullptr), kNoSocket);
    makeHost();
    EXPECT_TRUE(host->ServerCreated);
    EXPECT_GT(host->port, taken);
    TestPeer p;
    EXPECT_TRUE(p.connect(host->port));
}

TEST_F(LanHost, TheHostsNameComesFromThePickedCharacter) {
    for (auto [picked, expected] : std::vector<std::pair<double, std::string>>{
             {0, "Tobo"}, {3, "Cubernaut"}, {6, "Lumvik"}, {7, "Tobo"}, {-1, "Tobo"}, {2.5, "Tobo"}}) {
        SCOPED_TRACE(picked);
        EXPECT_EQ(lan::characterName(picked), expected);
    }
    {
        SaveAccess save(*world);
        save.write("Characters", "Picked", 4);
    }
    makeHost();
    world.step(60);
    EXPECT_EQ(host->name, "Ferrow");
}

TEST_F(LanHost, JoinersTakeTheLowestFreeSlotAndAFourthIsRefused) {
    makeHost();
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    join(&a);
    TestPeer& pb = join(&b);
    join(&c);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({2, 3, 4}));
    {
        DiagCapture diag;
        TestPeer& pd = join(&d);
        EXPECT_EQ(d, 0) << "no number for a joiner beyond three";
        stepUntil([&] { return pd.closedByOtherEnd(); }, 100);
        EXPECT_TRUE(pd.closedByOtherEnd());
        EXPECT_EQ(host->SocketList.size(), 3u);
    }
    world.step();
    EXPECT_EQ(host->PlayersInGame, 4);
    // Player 3 leaves; the next joiner takes slot 3, not the count's 4.
    const SocketId four = host->slot(4).socket;
    leave(pb);
    world.step();
    EXPECT_EQ(host->PlayersInGame, 3);
    EXPECT_EQ(host->slot(3).socket, kNoSocket);
    join(&e);
    EXPECT_EQ(e, 3);
    EXPECT_EQ(host->slot(4).socket, four) << "the joiner still connected keeps its slot";
    EXPECT_EQ(host->SocketList.size(), 3u);
}

TEST_F(LanHost, TheLobbyRosterFollowsTheJoinersNames) {
    makeHost();
    world.step(60);
    TestPeer& p2 = join();
    TestPeer& p3 = join();
    p2.send(characterName("Rask"));
    p3.send(characterName("Megatron"));  // no character: taken as Tobo
    stepUntil([&] { return host->slot(2).chr == "Rask" && !host->slot(3).chr.empty(); });
    EXPECT_EQ(host->slot(3).chr, "Tobo");
    const auto roster = next(p2, lan::kLobbyRoster);
    ByteReader r(roster.data() + 1, roster.size() - 1);
    lan::RosterFields f;
    ASSERT_TRUE(lan::readRoster(r, f));
    EXPECT_EQ(f.players, 3);
    EXPECT_EQ(f.names, (std::array<std::string, 4>{"Tobo", "Rask", "Tobo", ""}));
    world.step();
    EXPECT_TRUE(sawText("Player2Socket= " + std::to_string(host->slot(2).socket) + " Player2Char= Rask"));
    EXPECT_FALSE(sawText("NEED MORE PLAYERS#TO START"));
    EXPECT_TRUE(sawText("CURRENT NUMBER OF PLAYERS IN THIS SERVER: 3"));
}

TEST_F(LanHost, StatesAreRelayedToTheOtherJoinersInGameRoomsOnly) {
    makeHost();
    TestPeer& p2 = join();
    TestPeer& p3 = join();
    p2.send(playerState(100, 200, "sPlayerRun_Rask", 3, -1, 1));
    stepUntil([&] { return host->slot(2).x == 100; });
    world.step(3);
    p3.pump(5);
    EXPECT_TRUE(p3.withId(5).empty()) << "no relay in the lobby";
    host->startGame(host->GameList.front());
    const auto relay = next(p3, 5);
    ByteReader r(relay.data() + 1, relay.size() - 1);
    lan::PlayerStateFields f;
    ASSERT_TRUE(lan::readPlayerState(r, f));
    EXPECT_EQ(f.x, 100);
    EXPECT_EQ(f.sprite, "sPlayerRun_Rask");
    EXPECT_EQ(f.xscale, -1);
    world.step(3);
    p2.pump(5);
    EXPECT_TRUE(p2.withId(5).empty()) << "a joiner is not sent its own state";
    EXPECT_EQ(textOf(p2.withId(lan::kRoomChange).at(0)), "Room_Multiplayer_LAN_Game_Coloryze");
}

TEST_F(LanHost, PuppetsShowOnlyPlayerImagesTheirFramesInRangeAndScalesBySign) {
    makeHost();
    TestPeer& p2 = join();
    host->startGame("Coloryze");
    world.step();
    auto* puppet = world->create<Obj_MultiplayerLAN_Player2_Client>(0, 0);
    const size_t images = world->assets.spriteCount();
    DiagCapture diag;
    p2.send(playerState(50, 60, "sPlayerRun_Glimp", 2, -1, 1));
    stepUntil([&] { return puppet->x == 50; });
    world.step();
    EXPECT_EQ(puppet->sprite, world->assets.findSprite("sPlayerRun_Glimp"));
    for (int i = 0; i < 20; ++i) p2.send(playerState(70, 60, "sNoSuchImage" + std::to_string(i), 1000, -127, 127));
    stepUntil([&] { return puppet->x == 70; });
    world.step(2);
    EXPECT_EQ(puppet->sprite, world->assets.findSprite("sPlayerRun_Glimp")) << "the last accepted image stays";
    EXPECT_EQ(world->assets.spriteCount(), images) << "no placeholder images for names from the wire";
    EXPECT_LT(puppet->frame, puppet->frameCount());
    EXPECT_GE(puppet->frame, 0);
    EXPECT_EQ(puppet->imageXscale, -1);
    EXPECT_EQ(puppet->imageYscale, 1);
    int imageLines = 0;
    for (const auto& t : diag.texts()) imageLines += t.find("no player image") != std::string::npos;
    EXPECT_EQ(imageLines, 1) << "once per kind of fault and connection";
}

TEST_F(LanHost, MalformedMessagesAreDroppedAndTheJoinerStays) {
    makeHost();
    TestPeer& p2 = join();
    DiagCapture diag;
    std::vector<uint8_t> longName = characterName(std::string(30, 'x'));
    const std::vector<std::vector<uint8_t>> bad = {
        bytes({3, 1, 0}),                       // PlayerState cut short
        bytes({3, 1, 0, 2, 0, 's', 'A'}),       // a sprite name without its 0
        bytes({2, 'R', 'a', 's', 'k'}),         // a name without its 0
        longName,                               // a name longer than its field
        bytes({77, 1, 2, 3}),                   // no message the host knows
    };
    for (const auto& m : bad) p2.send(m);
    p2.send(characterName("Vindle"));
    ASSERT_TRUE(stepUntil([&] { return host->slot(2).chr == "Vindle"; }));
    EXPECT_EQ(host->messagesDropped, 4);
    EXPECT_EQ(host->slot(2).x, 0);
    EXPECT_EQ(host->SocketList.size(), 1u);
    bool named = false;
    for (const auto& t : diag.texts()) named = named || t.find("127.0.0.1:") != std::string::npos;
    EXPECT_TRUE(named) << "the diagnostic names the peer";
    // A length the framing cannot hold closes that connection: the joiner left.
    p2.sendRaw(bytes({0, 0}));
    ASSERT_TRUE(stepUntil([&] { return host->SocketList.empty(); }));
    EXPECT_EQ(host->slot(2).socket, kNoSocket);
}

struct EndCase {
    const char* name;
    std::vector<std::string> left;   // survivors when the game runs
    bool player2Leaves;              // player 2 closes its connection instead of dying
    std::array<int, 5> points;       // afterwards, players 1..4 at 1..4
};

struct LanHostEnd : LanHost, ::testing::WithParamInterface<EndCase> {};

TEST_P(LanHostEnd, TheLastSurvivorScoresAndEveryoneGoesToTheScores) {
    const EndCase& c = GetParam();
    makeHost({"RocketRain"}, 2);
    TestPeer& p2 = join();
    TestPeer& p3 = join();
    runningGame(c.left);
    if (c.player2Leaves) {
        leave(p2);
    } else {
        p2.send(bytes({lan::kDeathReport}));
        p3.send(bytes({lan::kDeathReport}));
    }
    ASSERT_TRUE(stepUntil([&] { return world->room().name == lan::kScoresRoom; }));
    EXPECT_EQ(host->points, c.points);
    EXPECT_FALSE(host->GameStart);
    EXPECT_TRUE(host->PlayersLeft.empty());
    EXPECT_EQ(host->NumberOfGamesPlayed, 1);
    EXPECT_EQ(host->NumberOfGamesLeft, 1);
    const auto scores = firstOf(p3, lan::kScores);
    stepUntil([&] { return !p3.withId(lan::kRoomChange).empty() && textOf(p3.withId(lan::kRoomChange).back()) == lan::kScoresRoom; });
    ASSERT_EQ(scores.size(), 23u);
    ByteReader r(scores.data() + 1, scores.size() - 1);
    lan::ScoresFields s;
    ASSERT_TRUE(lan::readScores(r, s));
    EXPECT_EQ(s.points[0], c.points[1]);
    EXPECT_EQ(s.shares[0], float(c.points[1]));
    EXPECT_EQ(s.played, 1);
    EXPECT_EQ(s.left, 1);
    const auto rooms = p3.withId(lan::kRoomChange);
    EXPECT_EQ(textOf(rooms.back()), lan::kScoresRoom);
    // The scores came before the room change.
    size_t scoresAt = 0, roomAt = 0;
    for (size_t i = 0; i < p3.inbox.size(); ++i) {
        if (p3.inbox[i][0] == lan::kScores) scoresAt = i;
        if (p3.inbox[i][0] == lan::kRoomChange) roomAt = i;
    }
    EXPECT_LT(scoresAt, roomAt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanHostEnd,
    ::testing::Values(EndCase{"TheHostOutlivesBoth", {"Player1", "Player2", "Player3"}, false, {0, 1, 0, 0, 0}},
                      EndCase{"BothJoinersDieWithTheHostAlreadyOut", {"Player2", "Player3"}, false, {0, 0, 0, 0, 0}},
                      EndCase{"AJoinerThatLeavesCannotWin", {"Player2", "Player3"}, true, {0, 0, 0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanHost, ADeathCountsOnceForAPlayerStillInTheGame) {
    makeHost();
    TestPeer& p2 = join();
    TestPeer& p3 = join();
    TestPeer& p4 = join();
    runningGame({"Player1", "Player2", "Player3", "Player4"});
    auto* puppet = world->create<Obj_MultiplayerLAN_Player2_Client>(300, 300);
    world.step();
    for (int i = 0; i < 5; ++i) p2.send(bytes({lan::kDeathReport}));
    stepUntil([&] { return !world->exists(kindOf<Obj_MultiplayerLAN_Player2_Client>()); });
    world.step(5);
    (void)puppet;
    EXPECT_EQ(world.audio.timesPlayed("S_SpikeDeath"), 1);
    EXPECT_EQ(world->count(kindNamed("oBlood")), 30);
    EXPECT_EQ(host->PlayersLeft, (std::vector<std::string>{"Player1", "Player3", "Player4"}));
    p4.pump(20);
    EXPECT_EQ(p4.withId(lan::kPlayerDied).size(), 1u);
    EXPECT_EQ(p4.withId(lan::kPlayerDied)[0], bytes({1, 2}));
    // A report outside a running game changes nothing.
    (void)p3;
}

TEST_F(LanHost, AJoinerWhoseSendQueueOverflowsLeavesAsIfItHadGone) {
    makeHost();
    join();
    TestPeer& p3 = join();
    runningGame({"Player1", "Player2", "Player3"});
    // Messages pile up faster than any peer reads them: nothing is written
    // before the next frame, so the 64 KiB queue of slot 2 overflows now.
    DiagCapture diag;
    const std::string big(60, 'x');
    for (int i = 0; i < 2000 && host->slot(2).socket != kNoSocket && Network::of(*world).isOpen(host->slot(2).socket); ++i) {
        lan::writeText(host->sendBuffer, lan::kRoomChange, big, lan::kMaxRoomName);
        host->sendTo(host->slot(2).socket);
    }
    ASSERT_TRUE(stepUntil([&] { return host->slot(2).socket == kNoSocket; }, 20));
    EXPECT_EQ(host->SocketList.size(), 1u);
    EXPECT_EQ(host->PlayersLeft, (std::vector<std::string>{"Player1", "Player3"})) << "gone counts as dead";
    p3.pump(20);
    EXPECT_FALSE(p3.withId(lan::kPlayerDied).empty());
}

TEST_F(LanHost, RandomMessagesLeaveEveryStoredValueInItsBounds) {
    makeHost();
    join();
    runningGame({"Player1", "Player2"});
    auto* puppet = world->create<Obj_MultiplayerLAN_Player2_Client>(0, 0);
    DiagCapture quiet;
    Rng r(11);
    const SocketId s = host->slot(2).socket;
    for (int i = 0; i < 20000; ++i) {
        std::vector<uint8_t> m(size_t(r.irange(2, 80)));
        for (auto& b : m) b = uint8_t(r.irange(0, 255));
        m[0] = uint8_t(r.irange(2, 3));  // names and states: what is stored
        if (r.irange(0, 1)) {            // now and then a well-formed start
            m[1] = 0;
            m.back() = 0;
        }
        host->Scr_Multiplayer_LAN_RecivedPacketServer(m.data(), m.size(), s);
        const auto& slot = host->slot(2);
        ASSERT_TRUE(slot.chr.empty() || lan::isCharacterName(slot.chr)) << slot.chr;
        ASSERT_TRUE(lan::isPlayerImage(slot.sprite)) << slot.sprite;
        ASSERT_TRUE(std::abs(slot.xscale) == 1 && std::abs(slot.yscale) == 1);
        ASSERT_TRUE(std::abs(slot.x) <= 32768 && std::abs(slot.y) <= 32768);
        if (i % 500 == 0) world.step();
    }
    world.step();
    EXPECT_GE(puppet->frame, 0);
    EXPECT_LT(puppet->frame, std::max(1, puppet->frameCount()));
    EXPECT_LE(quiet.lines().size(), 4u) << "one line per kind of fault, not one per message";
}

TEST_F(LanHost, ASeriesRunsFromGameToGameAndStopsAfterTheLast) {
    makeHost({"GemFinders"}, 2);
    TestPeer& p2 = join();
    runningGame({"Player1", "Player2"});
    p2.send(bytes({lan::kDeathReport}));
    ASSERT_TRUE(stepUntil([&] { return world->room().name == lan::kScoresRoom; }));
    world.step();
    EXPECT_GT(host->timer(Host::kNextGameTimer), 230);
    EXPECT_TRUE(sawText("NEXT GAME STARTS IN: 8"));
    // 240 frames after the scores room started, the next game.
    int frames = 0;
    while (world->room().name == lan::kScoresRoom && frames < 300) {
        world.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 240, 2);
    EXPECT_EQ(world->room().name, "Room_Multiplayer_LAN_Game_GemFinders");
    EXPECT_TRUE(stepUntil([&] {
        p2.pump(1);
        const auto rooms = p2.withId(lan::kRoomChange);
        return !rooms.empty() && textOf(rooms.back()) == "Room_Multiplayer_LAN_Game_GemFinders";
    }));
    // The second game: none survives.
    host->PlayersLeft = {"Player2"};
    host->setTimer(Host::kStartTimer, 1);
    world.step();
    p2.send(bytes({lan::kDeathReport}));
    ASSERT_TRUE(stepUntil([&] { return world->room().name == lan::kScoresRoom; }));
    EXPECT_EQ(host->NumberOfGamesPlayed, 2);
    EXPECT_EQ(host->NumberOfGamesLeft, 0);
    EXPECT_EQ(host->points[1], 1);
    EXPECT_DOUBLE_EQ(host->shares[1], 0.5);
    EXPECT_EQ(host->timer(Host::kNextGameTimer), -1);
    world.step(300);
    EXPECT_EQ(world->room().name, lan::kScoresRoom) << "the series is over";
}

TEST_F(LanHost, TheCountdownShowsItsSecondsAndStartsTheGame) {
    makeHost();
    join();
    host->startGame("Coloryze");
    world.step();
    host->PlayersLeft = {"Player1", "Player2"};
    host->setTimer(Host::kStartTimer, Host::kStartFrames);
    world.step();
    EXPECT_TRUE(sawText("GAME STARTS IN:#3"));
    int frames = 1;
    while (!host->GameStart && frames < 200) {
        world.step();
        ++frames;
    }
    EXPECT_NEAR(frames, Host::kStartFrames, 1);
}

TEST_F(LanHost, KeyTSendsEveryoneToSuicideSquadOncePerPress) {
    makeHost({"Coloryze"});
    TestPeer& p2 = join();
    world->input.simulatePress('T');
    world.step();
    world.step(5);  // held
    p2.pump(20);
    stepUntil([&] { return !p2.withId(lan::kRoomChange).empty(); }, 20);
    world.step(5);
    p2.pump(20);
    EXPECT_EQ(p2.withId(lan::kRoomChange).size(), 1u);
    EXPECT_EQ(textOf(p2.withId(lan::kRoomChange)[0]), "Room_Multiplayer_LAN_Game_SuicideSquad");
    EXPECT_EQ(world->room().name, "Room_Multiplayer_LAN_Game_SuicideSquad");
}

TEST_F(LanHost, OnlyThisMachinesOwnBroadcastNamesItsAddress) {
    makeHost();
    const int udp = host->udpPort;
    // A datagram of another shape on the port, before the broadcast is taken.
    host->IPGUY.clear();
    const uint8_t spoof[32] = {1};
    host->onNetDatagram(host->udpSocket, "127.0.0.1", 5000, spoof, sizeof spoof);
    EXPECT_EQ(host->IPGUY, "");
    const uint8_t zeros[32] = {};
    host->onNetDatagram(host->udpSocket, "203.0.113.9", 5000, zeros, sizeof zeros);
    EXPECT_EQ(host->IPGUY, "") << "a sender that is not this machine";
    host->onNetDatagram(host->udpSocket, "127.0.0.1", udp, zeros, 31);
    EXPECT_EQ(host->IPGUY, "");
    ASSERT_TRUE(stepUntil([&] { return !host->IPGUY.empty(); }, 50));
    EXPECT_EQ(host->IPGUY, "127.0.0.1");
}

TEST_F(LanHost, ThePublicAddressComesFromTheLookupWhenItIsAnAddress) {
    for (auto [body, expected] : std::vector<std::pair<std::string, std::string>>{
             {"203.0.113.7\n", "203.0.113.7"}, {"<html>hello</html>", "0"}, {std::string(100, '1'), "0"},
             {"1.2.3", "0"}, {"", "0"}}) {
        SCOPED_TRACE(body);
        SetUp();
        BuildSettings s;
        s.publicAddressLookupUrl = "http://127.0.0.1:1/ip";
        useBuildSettings(*world, s);
        std::string askedFor;
        addressLookup(*world).get = [&, b = body](Game& g, const std::string& url, AddressLookup::Answer answer) {
            askedFor = url;
            g.addFramePump([answer, b, done = false]() mutable {
                if (!done) answer(true, b);
                done = true;
            });
        };
        makeHost();
        world.step(2);
        EXPECT_EQ(askedFor, "http://127.0.0.1:1/ip");
        EXPECT_EQ(host->str, expected);
    }
}

TEST_F(LanHost, WithoutALookupAddressNoRequestIsMade) {
    bool asked = false;
    addressLookup(*world).get = [&](Game&, const std::string&, AddressLookup::Answer) { asked = true; };
    makeHost();
    EXPECT_FALSE(asked);
    EXPECT_EQ(host->str, "0");
}

TEST_F(LanHost, ALostNetworkEndsTheProgramWithItsMessage) {
    makeHost();
    join();
    world.system.network = false;
    world.step();
    EXPECT_EQ(world.system.messages, std::vector<std::string>{"Internet connection lost"});
    EXPECT_FALSE(world->running());
    EXPECT_EQ(host->Server, kNoSocket);
}

TEST_F(LanHost, TheTraceShowsTheHostsFieldsAndLists) {
    makeHost({"Coloryze", "ShyFloor"});
    FieldList f;
    host->fields(f);
    std::vector<std::string> names;
    for (const auto& i : f.items) names.push_back(i.name);
    for (const char* n : {"port", "IPGUY", "str", "Player2Socket", "Player4Char", "SpriteIndexP3", "YScaleP4",
                          "GameList", "PlayersLeft", "PointsP4", "ValToDrawP1", "bytesSent", "messagesDropped"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    std::string why;
    EXPECT_FALSE(host->applySetting(Setting{"GameList", std::string("x")}, &why));
    EXPECT_NE(why.find("list"), std::string::npos);
}

}  // namespace
}  // namespace bh
