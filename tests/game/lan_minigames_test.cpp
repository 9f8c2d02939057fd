// The LAN mini-games on the host, over 127.0.0.1: TheBoulder's boulder (its
// start, its speed, its bounces, and that no speed takes it through a wall).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/base/oBlock.h"
#include "game/base/oParSolid.h"
#include "game/lan/Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client.h"
#include "game/lan/Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server.h"
#include "game/lan/Obj_MultiplayerLAN_Player1_Server.h"
#include "game/lan/lan_minigames.h"
#include "game/lan/lan_players.h"
#include "tests/game/lan_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

using namespace lan_test;
using Boulder = Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server;
using BoulderPuppet = Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client;
using Own = Obj_MultiplayerLAN_Player1_Server;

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
        ASSERT_LE(boulder->bbox().right, c.right) << "through a wall at frame " << i;
    }
    if (c.signX) EXPECT_EQ(boulder->moveX > 0 ? 1 : -1, c.signX);
    if (c.signY) EXPECT_EQ(boulder->moveY > 0 ? 1 : -1, c.signY);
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
        BounceCase{"FastAtAThinWall", 200, 240, 0, 300, {{400, 0, 0.125, 15}}, 5, -1, 0, -1e9, 400},
        BounceCase{"FastBetweenTwoThinWalls", 200, 240, 2, 90, {{100, 0, 0.125, 15}, {400, 0, 0.125, 15}}, 30, 0,
                   -1, 104, 400}),
    caseName<BounceCase>);

TEST_F(LanBoulder, ItsTouchIsTheHostsLanDeathAndItsPositionGoesToEveryJoiner) {
    TestPeer& peer = join();
    host->startGame("TheBoulder");
    world.step();
    Own* me = world->first<Own>();
    ASSERT_NE(me, nullptr);
    host->PlayersLeft = {"Player1", "Player2"};
    auto* boulder = world->create<Boulder>(me->x + 200, me->y - 40);
    host->GameStart = true;
    world.step(2);
    boulder->x = me->x;
    boulder->y = me->y - 10;
    boulder->launch(90, 4);
    stepFrames(2);
    EXPECT_FALSE(world->exists(kindOf<Own>()));
    EXPECT_EQ(world.audio.timesPlayed("S_SpikeDeath"), 1);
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

// Without a host entity (a joiner) the boulder leaves its place to the puppet.
TEST(LanBoulderOnAJoiner, BecomesThePuppetAtItsPlace) {
    TestWorld world(headlessOptions());
    RoomData r = openRoom(lan::gameRoom("TheBoulder"), kArenaW, kArenaH);
    r.objects.push_back(placed("Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server", 640, 300));
    std::string error;
    ASSERT_TRUE(world.enter(r, error)) << error;
    world.step();
    EXPECT_FALSE(world->exists(kindOf<Boulder>()));
    auto* puppet = world->first<BoulderPuppet>();
    ASSERT_NE(puppet, nullptr);
    EXPECT_EQ(puppet->x, 640);
    EXPECT_EQ(puppet->y, 300);
}

}  // namespace
}  // namespace bh
