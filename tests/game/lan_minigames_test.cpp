// The LAN mini-games on the host, over 127.0.0.1: TheBoulder's boulder (its
// start, its speed, its bounces, and that no speed takes it through a wall),
// SuicideSquad's bombs (who gets them, passes, explosions, holders that are
// gone), and the scores room's board and its way out after the last game.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/diagnostics.h"
#include "game/base/oBlock.h"
#include "game/base/oParSolid.h"
#include "game/lan/Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client.h"
#include "game/lan/Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server.h"
#include "game/lan/Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client.h"
#include "game/lan/Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server.h"
#include "game/lan/Obj_MultiplayerLAN_Player1_Server.h"
#include "game/lan/Obj_Multiplayer_LAN_DrawScores.h"
#include "game/lan/lan_minigames.h"
#include "game/lan/lan_players.h"
#include "tests/game/lan_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

using namespace lan_test;
using Boulder = Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server;
using BoulderPuppet = Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client;
using Bomb = Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server;
using BombPuppet = Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client;
using Own = Obj_MultiplayerLAN_Player1_Server;
using Board = Obj_Multiplayer_LAN_DrawScores;

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---------------------------------------------------------------- the boulder

struct LanBoulder : ::testing::Test, HostWorld {
    void SetUp() override {
        make(false);
        makeHost();
    }
};

TEST_F(LanBoulder, RestsUntilTheStartThenFliesUpwardAtFourAndSpeedsUpEveryThirtyFrames) {
    host->startGame("TheBoulder");
    world.step();
    std::vector<Boulder*> boulders;
    for (int i = 0; i < 12; ++i) boulders.push_back(world->create<Boulder>(100 + 90 * i, 300));
    world.step(20);
    for (Boulder* b : boulders) {
        EXPECT_TRUE(b->CanChoose);
        EXPECT_EQ(b->x, b->xstart) << "it rests until the game starts";
    }
    host->PlayersLeft = {"Player1", "Player2"};  // a game with two still in it
    host->GameStart = true;
    world.step();
    const std::set<double> allowed = {30, 45, 60, 120, 135, 150};
    std::set<double> seen;
    for (Boulder* b : boulders) {
        EXPECT_FALSE(b->CanChoose);
        const double dir = std::round(b->moveDirection());
        EXPECT_TRUE(allowed.count(dir)) << dir;
        seen.insert(dir);
        EXPECT_DOUBLE_EQ(b->moveSpeed, 4);
        EXPECT_LT(b->y, b->ystart) << "every start leads upward";
    }
    EXPECT_GE(seen.size(), 3u) << "the direction is drawn at random";
    struct {
        int frames;
        double speed;
    } const speeds[] = {{29, 4.0}, {1, 4.2}, {30, 4.4}, {30, 4.6}};
    for (const auto& s : speeds) {
        world.step(s.frames);
        for (Boulder* b : boulders) {
            EXPECT_NEAR(b->moveSpeed, s.speed, 1e-9);
            EXPECT_NEAR(std::hypot(b->moveX, b->moveY), s.speed, 1e-9);
        }
    }
}

// A box of 640 x 480 with solids where a case puts them.
struct Solid {
    double x, y, xscale = 1, yscale = 1;
};
struct BounceCase {
    const char* name;
    double x, y, direction, speed;
    std::vector<Solid> solids;
    int frames;
    int signX, signY;  // of the motion after `frames`; 0: either
    // Where its box stays, frame after frame: a boulder that passed through
    // a wall would be out of these.
    double left = -1e9, right = 1e9;
};

struct LanBoulderBounces : LanBoulder, ::testing::WithParamInterface<BounceCase> {};

TEST_P(LanBoulderBounces, ReverseWhatLeadsIntoTheSolidKeepTheSpeedAndNeverEnterIt) {
    const auto& c = GetParam();
    RoomData r = openRoom("Room_Test_BoulderBox", 640, 480);
    std::string error;
    ASSERT_TRUE(world.enter(r, error)) << error;
    for (const Solid& s : c.solids) {
        auto* b = world->create<oBlock>(s.x, s.y);
        b->imageXscale = s.xscale;
        b->imageYscale = s.yscale;
    }
    auto* boulder = world->create<Boulder>(c.x, c.y);
    boulder->launch(c.direction, c.speed);
    boulder->CanChoose = false;
    for (int i = 0; i < c.frames; ++i) {
        world.step();
        ASSERT_FALSE(boulder->placeMeeting(boulder->x, boulder->y, solidKind())) << "in a solid at frame " << i;
        ASSERT_NEAR(std::hypot(boulder->moveX, boulder->moveY), c.speed, 1e-9);
        ASSERT_GE(boulder->bbox().left, c.left) << "through a wall at frame " << i;
        ASSERT_GE(boulder->bbox().left, 0) << "out of the room at frame " << i;
        ASSERT_LE(boulder->bbox().right, 640) << "out of the room at frame " << i;
        ASSERT_GE(boulder->bbox().top, 0) << "out of the room at frame " << i;
        ASSERT_LE(boulder->bbox().bottom, 480) << "out of the room at frame " << i;
        ASSERT_LE(boulder->bbox().right, c.right) << "through a wall at frame " << i;
    }
    if (c.signX) { EXPECT_EQ(boulder->moveX > 0 ? 1 : -1, c.signX); }
    if (c.signY) { EXPECT_EQ(boulder->moveY > 0 ? 1 : -1, c.signY); }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanBoulderBounces,
    ::testing::Values(
        // Down and right onto a floor: up and on to the right.
        BounceCase{"Floor", 320, 400, 300, 4, {{0, 448, 20, 1}}, 20, 1, -1},
        // Right into a wall: back to the left, still rising.
        BounceCase{"Wall", 560, 240, 30, 4, {{608, 0, 1, 15}}, 20, -1, -1},
        // Up into a ceiling: down, still to the right.
        BounceCase{"Ceiling", 320, 80, 60, 4, {{0, 0, 20, 1}}, 20, 1, 1},
        // Into a corner: both ways back.
        BounceCase{"Corner", 560, 80, 45, 4, {{608, 0, 1, 15}, {0, 0, 20, 1}}, 20, -1, 1},
        // Faster than the box is wide, at a wall 4 pixels thin: it stays
        // in front of it, frame after frame.
        BounceCase{"FastAtAThinWall", 200, 240, 0, 300, {{400, 0, 0.125, 15}}, 5, 0, 0, -1e9, 400},
        // No solids at all: the room's edges are walls (an arena's pit has
        // no floor), at any speed.
        BounceCase{"RoomEdges", 320, 240, 300, 4, {}, 100, 1, -1},
        BounceCase{"RoomEdgesFast", 320, 240, 33, 250, {}, 40, 0, 0},
        BounceCase{"FastBetweenTwoThinWalls", 200, 240, 2, 90, {{100, 0, 0.125, 15}, {400, 0, 0.125, 15}}, 30, 0,
                   -1, 104, 400}),
    caseName<BounceCase>);

TEST_F(LanBoulder, ItsTouchIsTheHostsLanDeathAndItsPositionGoesToEveryJoiner) {
    TestPeer& peer = join();
    host->startGame("TheBoulder");
    world.step();
    Own* me = world->first<Own>();
    ASSERT_NE(me, nullptr);
    host->PlayersLeft = {"Player1", "Player2", "Player3"};  // the game goes on without the host
    auto* boulder = world->create<Boulder>(me->x + 200, me->y - 40);
    host->GameStart = true;
    world.step(2);
    boulder->x = me->x;
    boulder->y = me->y - 10;
    boulder->launch(90, 4);
    stepFrames(2);
    EXPECT_FALSE(world->exists(kindOf<Own>()));
    EXPECT_EQ(world.audio.timesPlayed("S_SpikeDeath"), 1);
    ASSERT_EQ(world->room().name, lan::gameRoom("TheBoulder"));
    stepUntil([&] { return !peer.withId(lan::kPlayerDied).empty() && peer.withId(lan::kBoulderPosition).size() > 3; });
    EXPECT_EQ(peer.withId(lan::kPlayerDied).size(), 1u);
    const auto positions = peer.withId(lan::kBoulderPosition);
    ASSERT_FALSE(positions.empty());
    ByteReader r(positions.back().data() + 1, positions.back().size() - 1);
    int bx = 0, by = 0;
    ASSERT_TRUE(lan::readPosition(r, bx, by));
    EXPECT_NEAR(bx, boulder->x, 8);
    EXPECT_NEAR(by, boulder->y, 8);
}

// ---------------------------------------------------------------- the bombs

struct LanBombs : ::testing::Test, HostWorld {
    Own* me = nullptr;

    // A SuicideSquad game with `players` players (the host and joiners),
    // standing apart, up to the end of the countdown.
    void play(int players) {
        make(false);
        makeHost({"SuicideSquad"});
        for (int i = 1; i < players; ++i) join();
        host->startGame("SuicideSquad");
        world.step();
        me = world->first<Own>();
        ASSERT_NE(me, nullptr);
        host->PlayersLeft.clear();
        for (int k = 1; k <= players; ++k) {
            host->PlayersLeft.push_back(lan::playerTag(k));
            if (k > 1) {
                host->slot(k).x = kPlaceholderX[k];
                host->slot(k).y = kStandY;
            }
        }
        host->setTimer(Obj_Multiplayer_LAN_Server::kStartTimer, 1);
        world.step();
    }
    Bomb* bomb() const { return world->first<Bomb>(); }
    int holder() const { return lan::playerOfTag(bomb()->Victim); }
    // Player k goes to where the bomb's holder stands.
    void moveOntoHolder(int k) {
        Entity* h = world->byId(bomb()->PlayerVictim);
        ASSERT_NE(h, nullptr);
        if (k == 1) {
            me->x = h->x;
            me->y = h->y;
        } else {
            host->slot(k).x = h->x;
            host->slot(k).y = h->y;
        }
    }
    void moveAway(int k) {
        if (k == 1) me->x = kPlaceholderX[1];
        else host->slot(k).x = kPlaceholderX[k];
    }
    // The players other than the holder, lowest first.
    std::vector<int> others(int players) const {
        std::vector<int> out;
        for (int k = 1; k <= players; ++k)
            if (k != holder()) out.push_back(k);
        return out;
    }
    size_t sentToJoiner(uint8_t id, const std::vector<uint8_t>& exact = {}) {
        stepUntil([] { return false; }, 3);
        size_t n = 0;
        for (const auto& m : peers.front()->withId(id))
            if (exact.empty() || m == exact) ++n;
        return n;
    }
};

struct SeriesCase {
    const char* name;
    int players;
};
struct LanBombRounds : LanBombs, ::testing::WithParamInterface<SeriesCase> {};

// Nobody moves: each bomb blows up its first holder, the next one comes 45
// frames later while two or more are left, and the last one standing wins.
TEST_P(LanBombRounds, OneExplosionAPlayerUntilOneIsLeft) {
    const int n = GetParam().players;
    play(n);
    ASSERT_NE(bomb(), nullptr) << "the first bomb comes at the end of the countdown";
    EXPECT_EQ(bomb()->xstart, kArenaW / 2.0) << "made at the centre of the room";
    std::vector<int> blownUp;
    int bombsSeen = 0, lastBomb = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (Bomb* b = bomb(); b && b->id != lastBomb) {
                lastBomb = b->id;
                ++bombsSeen;
                blownUp.push_back(lan::playerOfTag(b->Victim));
            }
            return world->room().name == lan::kScoresRoom;
        },
        260 * n));
    EXPECT_EQ(bombsSeen, n - 1);
    std::set<int> winners;
    for (int k = 1; k <= n; ++k)
        if (host->points[static_cast<size_t>(k)] == 1) winners.insert(k);
    ASSERT_EQ(winners.size(), 1u);
    for (int k : blownUp) EXPECT_FALSE(winners.count(k)) << "player " << k << " was blown up";
    EXPECT_EQ(sentToJoiner(lan::kBombState, bytes({lan::kBombState, 0})), size_t(n - 1));
    EXPECT_EQ(sentToJoiner(lan::kBombState, bytes({lan::kBombState, 1})), size_t(n - 1));
    EXPECT_EQ(sentToJoiner(lan::kPlayerDied), size_t(n - 1));
    EXPECT_EQ(world.audio.timesPlayed("S_Multiplayer_Bomb"), n - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanBombRounds,
                         ::testing::Values(SeriesCase{"TwoPlayers", 2}, SeriesCase{"ThreePlayers", 3},
                                           SeriesCase{"FourPlayers", 4}),
                         caseName<SeriesCase>);

TEST_F(LanBombs, OneContactPassesItAndItStaysThirtyFramesBeforePassingAgain) {
    play(3);
    world.step();
    const int first = holder();
    const int taker = others(3).front();
    moveOntoHolder(taker);
    world.step(2);
    ASSERT_EQ(holder(), taker);
    EXPECT_FALSE(bomb()->CanPass);
    // The first holder still touches it: it stays with the taker 30 frames.
    world.step(27);
    EXPECT_EQ(holder(), taker);
    world.step(3);
    EXPECT_EQ(holder(), first) << "passed back once it can pass again";
}

TEST_F(LanBombs, TwoContactsInOneFrameTheHigherNumberTakesIt) {
    play(4);
    world.step();
    const std::vector<int> two = {others(4)[0], others(4)[2]};
    for (int k : two) moveOntoHolder(k);
    world.step(2);
    EXPECT_EQ(holder(), two[1]);
}

TEST_F(LanBombs, APassInTheLastFramesMovesTheExplosion) {
    play(3);
    ASSERT_TRUE(stepUntil([&] { return bomb()->CheckKill; }, 120));
    const int first = holder();
    const int taker = others(3).back();
    moveOntoHolder(taker);
    world.step(2);
    ASSERT_EQ(holder(), taker);
    moveAway(taker == 1 ? 2 : 1);
    ASSERT_TRUE(stepUntil([&] { return !bomb(); }, 100));
    EXPECT_NE(std::find(host->PlayersLeft.begin(), host->PlayersLeft.end(), lan::playerTag(first)),
              host->PlayersLeft.end())
        << "the first holder lives";
    EXPECT_EQ(std::find(host->PlayersLeft.begin(), host->PlayersLeft.end(), lan::playerTag(taker)),
              host->PlayersLeft.end())
        << "the last holder is out";
}

// The host's own character blown up: one PlayerDied, one S_SpikeDeath, and
// no LAN death of its own on top (no commentator, no second report).
TEST_F(LanBombs, AnExplosionOnTheHostsCharacterIsOneDeathAndOneMessage) {
    play(3);
    ASSERT_TRUE(bomb()->applySetting(Setting{"Victim", std::string("Player1")}));
    ASSERT_TRUE(bomb()->applySetting(Setting{"PlayerVictim", double(me->id)}));
    const double px = me->x, py = me->y;
    ASSERT_TRUE(stepUntil([&] { return !world->exists(kindOf<Own>()); }, 200));
    EXPECT_EQ(world.audio.timesPlayed("S_SpikeDeath"), 1);
    int lines = 0;
    for (const char* s : {"S_Comentarista_Dead_0", "S_Comentarista_Dead_1", "S_Comentarista_Dead_2"})
        lines += world.audio.timesPlayed(s);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(world->count(kindNamed("oBlood")), lan::kBloodDrops);
    for (Entity* b : world->all(kindNamed("oBlood"))) {
        EXPECT_NEAR(b->xstart, px, lan::kBloodSpread + 6);
        EXPECT_NEAR(b->ystart, py, lan::kBloodSpread + 6);
    }
    EXPECT_EQ(sentToJoiner(lan::kPlayerDied), 1u);
    EXPECT_EQ(sentToJoiner(lan::kPlayerDied, bytes({lan::kPlayerDied, 1})), 1u);
    EXPECT_EQ(host->PlayersLeft.size(), 2u);
    EXPECT_GT(host->timer(Obj_Multiplayer_LAN_Server::kBombTimer), 0) << "the next bomb comes";
}

// A holder that is gone (died otherwise, or left): with two or more
// survivors the bomb goes to one of them at once, its fuse burning on; with
// fewer it ends without exploding.
struct GoneCase {
    const char* name;
    int players;
    bool leaves;  // the holder's joiner leaves (else it dies otherwise)
    bool passes;
};
struct LanBombHolderGone : LanBombs, ::testing::WithParamInterface<GoneCase> {};

TEST_P(LanBombHolderGone, PassesToASurvivorOrEnds) {
    const auto& c = GetParam();
    play(c.players);
    // The holder is a joiner, so that it can leave.
    ASSERT_TRUE(bomb()->applySetting(Setting{"Victim", std::string("Player2")}));
    ASSERT_TRUE(bomb()->applySetting(Setting{"PlayerVictim", double(lan::hostPlayerEntity(*world, 2)->id)}));
    world.step(20);
    const int fuse = bomb()->timer(Bomb::kFuseTimer);
    if (c.leaves) leave(*peers.front());
    else peers.front()->send(bytes({lan::kDeathReport}));
    ASSERT_TRUE(stepUntil([&] { return !world->exists(lan::puppetKindOf(2)); }, 100));
    world.step();
    if (c.passes) {
        ASSERT_NE(bomb(), nullptr);
        EXPECT_NE(holder(), 2);
        EXPECT_NE(world->byId(bomb()->PlayerVictim), nullptr);
        EXPECT_LT(bomb()->timer(Bomb::kFuseTimer), fuse) << "the fuse burns on";
    } else {
        EXPECT_EQ(bomb(), nullptr);
        EXPECT_EQ(world.audio.timesPlayed("S_Multiplayer_Bomb"), 0);
        EXPECT_EQ(sentToJoiner(lan::kBombState, bytes({lan::kBombState, 1})), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LanBombHolderGone,
                         ::testing::Values(GoneCase{"DiedWithTwoLeft", 3, false, true},
                                           GoneCase{"LeftWithTwoLeft", 3, true, true},
                                           GoneCase{"DiedWithOneLeft", 2, false, false},
                                           GoneCase{"LeftWithOneLeft", 2, true, false}),
                         caseName<GoneCase>);

TEST_F(LanBombs, ABombAmongFewerThanTwoEndsAtOnce) {
    play(2);
    ASSERT_NE(bomb(), nullptr);
    bomb()->destroy();
    host->PlayersLeft = {"Player2"};
    auto* b = world->create<Bomb>(0, 0);
    EXPECT_FALSE(b->alive());
    host->PlayersLeft.clear();
    EXPECT_FALSE(world->create<Bomb>(0, 0)->alive());
    EXPECT_EQ(sentToJoiner(lan::kBombState), 1u) << "only the first, real bomb";
}

// A holder named from outside that is no player's entity (here the room's
// wall, or a number that is no player) is no holder: the bomb passes to a
// survivor and blows up nothing else.
TEST_F(LanBombs, AHolderThatIsNoPlayerIsTakenAsGone) {
    play(3);
    Entity* wall = world->first(solidKind());
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(bomb()->applySetting(Setting{"PlayerVictim", double(wall->id)}));
    world.step();
    EXPECT_NE(bomb()->PlayerVictim, wall->id);
    ASSERT_TRUE(bomb()->applySetting(Setting{"Victim", std::string("Player9")}));
    world.step();
    EXPECT_GE(holder(), 1);
    EXPECT_LE(holder(), 3);
    ASSERT_TRUE(stepUntil([&] { return !bomb(); }, 200));
    EXPECT_TRUE(wall->alive());
    EXPECT_EQ(host->PlayersLeft.size(), 2u) << "one player blown up";
}

TEST_F(LanBombs, TheBombPuppetRemovesItselfOnTheHost) {
    play(2);
    EXPECT_FALSE(world->create<BombPuppet>(0, 0)->alive());
}

// ---------------------------------------------------------------- the scores room

struct LanScores : ::testing::Test, HostWorld {
    TestPeer* peer = nullptr;
    void SetUp() override {
        make(false);
        // The scores room as the room script makes it.
        RoomData room;
        std::string error;
        ASSERT_TRUE(loadGameRoom(lan::kScoresRoom, room, error)) << error;
        world->addRoom(room);
        makeHost({"Coloryze"}, 4);
        peer = &join();
        stepUntil([&] { return false; }, 3);
    }
    // The series after `played` games, with the host's and slot 2's names
    // and slot 4 named without a joiner (rows follow the names).
    void scores(int played, int left, const std::array<int, 5>& points) {
        host->name = "Rask";
        host->slot(2).chr = "Glimp";
        host->NumberOfGamesPlayed = played;
        host->NumberOfGamesLeft = left;
        host->points = points;
        for (int k = 1; k <= 4; ++k)
            host->shares[static_cast<size_t>(k)] = played ? double(points[static_cast<size_t>(k)]) / played : 0;
        world->gotoRoom(lan::kScoresRoom);
        world.step();
        ASSERT_TRUE(world->exists(kindOf<Board>())) << "the scores room holds the board";
    }
    std::vector<DrawCommand> drawnFrame() {
        world.draw.recording = true;
        world.step();
        world.draw.recording = false;
        return world.draw.commands;
    }
    static bool hasText(const std::vector<DrawCommand>& cmds, const std::string& prefix) {
        for (const auto& c : cmds)
            if (c.kind == DrawCommand::Kind::Text && c.text.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

struct BarCase {
    const char* name;
    double share;
    double barRight;
};
struct LanScoreBars : LanScores, ::testing::WithParamInterface<BarCase> {};

TEST_P(LanScoreBars, RowsAndBarsAsTheSharesSay) {
    const auto& c = GetParam();
    scores(4, 0, {0, 1, 0, 0, 0});
    host->shares[2] = c.share;  // player 2's bar
    const auto cmds = drawnFrame();
    std::vector<DrawCommand> rects;
    for (const auto& d : cmds)
        if (d.kind == DrawCommand::Kind::Rect) rects.push_back(d);
    // Rows 1 (the host) and 2 (its joiner): a background and a bar each.
    ASSERT_EQ(rects.size(), 4u);
    const double top2 = 80 + 60;
    EXPECT_EQ(rects[2].color, kWhite);
    EXPECT_EQ(rects[2].x, 120);
    EXPECT_EQ(rects[2].y, top2);
    EXPECT_EQ(rects[2].x2, 500);
    EXPECT_EQ(rects[2].y2, top2 + 40);
    EXPECT_EQ(rects[3].color, (Color{0, 255, 255}));
    EXPECT_EQ(rects[3].x, 120);
    EXPECT_DOUBLE_EQ(rects[3].x2, c.barRight);
    EXPECT_EQ(rects[3].y2, top2 + 40);
    EXPECT_EQ(rects[1].color, (Color{0, 255, 0})) << "player 1 green";
    EXPECT_DOUBLE_EQ(rects[1].x2, 120 + 380 * 0.25);
    bool title = false, label = false, image = false;
    for (const auto& d : cmds) {
        title = title || (d.kind == DrawCommand::Kind::Text && d.text == "ROUND 4 RESULTS" && d.x == kArenaW / 2.0 &&
                          d.y == 40);
        label = label || (d.kind == DrawCommand::Kind::Text && d.text == "P2 POINTS: 0" && d.x == 220 &&
                          d.y == top2 + 20 && d.color == kBlack);
        image = image || (d.kind == DrawCommand::Kind::Sprite && d.image == "sPlayerIdle_Glimp" && d.x == 60 &&
                          d.y == top2 + 20 && d.xscale == 3);
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(label);
    EXPECT_TRUE(image);
    EXPECT_FALSE(hasText(cmds, "P3 POINTS")) << "no row for a free slot";
}

INSTANTIATE_TEST_SUITE_P(Cases, LanScoreBars,
                         ::testing::Values(BarCase{"None", 0, 120}, BarCase{"AQuarter", 0.25, 120 + 95},
                                           BarCase{"All", 1, 500},
                                           // Never beyond the background, never backwards.
                                           BarCase{"MoreThanAll", 3, 500}, BarCase{"BelowNone", -2, 120},
                                           BarCase{"NotANumber", std::nan(""), 120}),
                         caseName<BarCase>);

TEST_F(LanScores, CountsDownWhileGamesAreLeftAndNotAfterTheLast) {
    scores(1, 3, {0, 1, 0, 0, 0});
    EXPECT_TRUE(hasText(drawnFrame(), "NEXT GAME STARTS IN: 8"));
    // The last game played (coming from a game, no countdown running): no
    // countdown, and the screen stays.
    host->setTimer(Obj_Multiplayer_LAN_Server::kNextGameTimer, -1);
    scores(4, 0, {0, 2, 2, 0, 0});
    for (int i = 0; i < 300; i += 30) {
        EXPECT_FALSE(hasText(drawnFrame(), "NEXT GAME STARTS IN")) << "frame " << i;
        world.step(29);
    }
    EXPECT_EQ(world->room().name, lan::kScoresRoom);
}

TEST_F(LanScores, EscapeAfterTheLastGameLeavesTheSeriesAndClosesItsSockets) {
    scores(1, 3, {0, 1, 0, 0, 0});
    for (int key : {key::Escape, key::Backspace}) {
        world->input.simulatePress(key);
        world.step();
        world->input.simulateRelease(key);
        world.step();
    }
    EXPECT_EQ(world->room().name, lan::kScoresRoom) << "no way out while games are left";
    scores(3, 0, {0, 2, 1, 0, 0});
    world->input.simulatePress(key::Backspace);
    world.step();
    world->input.simulateRelease(key::Backspace);
    world.step(2);
    EXPECT_EQ(world->room().name, "Room_Menu");
    EXPECT_FALSE(world->exists(kindOf<Obj_Multiplayer_LAN_Server>()));
    EXPECT_TRUE(stepUntil([&] { return peer->closedByOtherEnd(); }, 200)) << "the joiner sees the host leave";
}

// ---------------------------------------------------------------- the arenas

struct LanArenas : ::testing::TestWithParam<const char*> {};

TEST_P(LanArenas, LoadWithoutAWarningAndHoldTheirPlayersOnSolidGroundAndTheCard) {
    const std::string game = GetParam();
    TestWorld world(headlessOptions());
    configureWorld(*world);
    DiagCapture diagnostics;
    RoomData room;
    std::string error;
    ASSERT_TRUE(loadGameRoom(lan::gameRoom(game), room, error)) << error;
    EXPECT_EQ(room.width, kArenaW);
    ASSERT_TRUE(world.enter(room, error)) << error;
    world.step(3);
    EXPECT_EQ(diagnostics.log(), "");
    for (int k = 1; k <= 4; ++k) {
        ASSERT_EQ(world->count(lan::puppetKindOf(k)), 1) << "placeholder " << k;
        Entity* p = world->first(lan::puppetKindOf(k));
        EXPECT_TRUE(p->placeMeeting(p->x, p->y + 1, solidKind())) << "placeholder " << k << " stands";
        EXPECT_FALSE(p->placeMeeting(p->x, p->y, solidKind())) << "placeholder " << k << " is not in a wall";
    }
    EXPECT_EQ(world->count(kindNamed("Obj_MultiplayerLAN_GameWelcome")), 1);
    EXPECT_EQ(world->count(kindOf<BoulderPuppet>()), game == "TheBoulder" ? 1 : 0);
    EXPECT_EQ(world->count(kindOf<BombPuppet>()), game == "SuicideSquad" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Games, LanArenas, ::testing::ValuesIn(lan::kGameNames.begin(), lan::kGameNames.end()));

// A series of the eight games as the room script makes them, the host with
// one joiner who never moves: each game ends by itself (a standing player's
// crate is cut away, or a bomb goes off), within the round's length, and the
// series ends on the scores screen. Named as a proof, a long run.
struct LanSeriesRoadTest : ::testing::Test, HostWorld {};

TEST_F(LanSeriesRoadTest, EveryArenaEndsItsRoundAndTheSeriesEnds) {
    world.make(headlessOptions(11));
    configureWorld(*world);
    saveFile(*world).setFolder(folder.path());
    lanOptions(*world).portSearchStart = freeLocalPort();
    makeHost({"Coloryze"}, int(lan::kGameNames.size()));
    join();
    const int fps = 60;
    for (const char* game : lan::kGameNames) {
        // This test names the games itself, in place of the scores room's draw.
        host->setTimer(Obj_Multiplayer_LAN_Server::kNextGameTimer, -1);
        host->startGame(game);
        ASSERT_TRUE(stepUntil([&] { return host->GameStart; }, 400)) << game << ": the countdown ends";
        long long started = world->frameNumber();
        ASSERT_TRUE(stepUntil([&] { return world->room().name == lan::kScoresRoom; }, 70 * fps)) << game;
        const double seconds = double(world->frameNumber() - started) / fps;
        EXPECT_GE(seconds, 2) << game;
        EXPECT_LE(seconds, 60) << game;
    }
    EXPECT_EQ(host->NumberOfGamesLeft, 0);
    EXPECT_EQ(host->NumberOfGamesPlayed, 8);
    EXPECT_EQ(host->points[1] + host->points[2], 8);
    world.step(300);
    EXPECT_EQ(world->room().name, lan::kScoresRoom) << "the series is over";
}

// Without a host entity (a joiner) the boulder leaves its place to the puppet.
TEST(LanBoulderOnAJoiner, BecomesThePuppetAtItsPlace) {
    TestWorld world(headlessOptions());
    RoomData r = openRoom(lan::gameRoom("TheBoulder"), kArenaW, kArenaH);
    r.objects.push_back(placed("Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server", 640, 300));
    r.objects.push_back(placed("Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client", 0, 0));
    std::string error;
    ASSERT_TRUE(world.enter(r, error)) << error;
    world.step();
    EXPECT_FALSE(world->exists(kindOf<Boulder>()));
    auto* puppet = world->first<BoulderPuppet>();
    ASSERT_NE(puppet, nullptr);
    EXPECT_EQ(puppet->x, 640);
    EXPECT_EQ(puppet->y, 300);
    // A bomb puppet stays on a joiner; one told of an explosion with no
    // joiner entity to keep off screen changes nothing else.
    auto* bomb = world->first<BombPuppet>();
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(bomb->applySetting(Setting{"Exploded", true}));
    world.step(3);
    EXPECT_TRUE(bomb->alive());
}

}  // namespace
}  // namespace bh
