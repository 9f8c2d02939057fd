// Scenarios for the player: small rooms of blocks and zones, the real
// player, keys held and pressed frame by frame.
#include "game/core/oPlayer.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/oParticle.h"
#include "game/base/save_file.h"
#include "game/mechanics/oPushBlock.h"
#include "pending_kinds.h"
#include "scenario.h"

namespace bh {
namespace {

// Pins the player's movement to exact numbers, then checks the character chosen from the save file
// and which entities sleep far from the view. The fixture makes the game and an empty room; a test
// lays its blocks and zones first and then calls start(), which enters the room and creates the
// player. From there keys are held or released, or fields of the player are set by hand, and
// step() runs the frames whose results are compared. Tests about ground or wall contact usually
// take one step before a key, so that the contact is already known. The last test leaves the built
// room aside and runs through a level of the game.
constexpr double kFloor = 400;          // top of the floor
// This is 400 - 16 = 384, the default height for start().
constexpr double kStand = kFloor - 16;  // the player's y when its feet touch the floor
constexpr double kHalfWidth = 7;        // the player's box reaches 7 px left and right of x

class PlayerTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room.name = "Room_PlayerTest";
        room.width = 1600;
        room.height = 480;
        room.viewWidth = 640;
        room.viewHeight = 480;
        room.viewFollow = "oCamera";
    }

    void block(double x, double y, double w, double h) { place("oBlock", x, y, w, h); }
    // Takes the room's width at the time of the call, so a test that wants a wider room must set
    // the width first.
    void floor() { block(0, kFloor, room.width, 80); }

    // Enters the room built so far and puts the player at (x, y).
    oPlayer& start(double x, double y = kStand) {
        enter();
        // The game owns the player. The reference stays good only while that entity exists, so it
        // must not be used after a death or a room change.
        return *game->create<oPlayer>(x, y);
    }

    void press(int key) { game->input.keyDown(key); }
    void letGo(int key) { game->input.keyUp(key); }
    double feet(const oPlayer& p) { return p.bbox().bottom; }
};

// ---------------------------------------------------------------- jumping

TEST_F(PlayerTest, AGroundJumpRisesAtJumpHeightThenGravityTakesOver) {
    floor();
    oPlayer& p = start(200);
    step();
    // The jump below is a ground jump only if the first step has found the floor.
    ASSERT_TRUE(p.onGround);
    press(key::Space);
    step();
    EXPECT_EQ(p.v, -7);
    EXPECT_EQ(p.y, kStand - 7);
    EXPECT_EQ(p.state, oPlayer::JUMP);
    EXPECT_EQ(timesPlayed("S_Hop"), 1);
    EXPECT_EQ(game->count(kindOf<oParticle>()), 4);
    for (double expected : {-6.5, -6.0, -5.5}) {
        step();
        EXPECT_EQ(p.v, expected);
    }
    // Speeds of -7, -6.5, -6 and -5.5 move 7, 7, 6 and 6 pixels, 26 in all, which takes y from 384
    // to 358.
    EXPECT_EQ(p.y, kStand - 7 - 7 - 6 - 6);  // every started pixel is a step
}

TEST_F(PlayerTest, ReleasingJumpOneFrameLaterCutsTheRiseToAQuarter) {
    floor();
    oPlayer& p = start(200);
    step();
    press(key::Space);
    step();
    letGo(key::Space);
    step();
    // Gravity comes first and turns -7 into -6.5, then the release leaves a quarter of it, -1.625.
    EXPECT_EQ(p.v, -6.5 * 0.25);
}

TEST_F(PlayerTest, AGroundJumpIsCountedAndSavedAtOnce) {
    floor();
    {
        // The inner braces end this SaveAccess before the game runs and writes the same key
        // itself.
        SaveAccess save(saves);
        save.write("Config", "JumpsPerformed", 41);
    }
    globals(*game).JumpsPerformed = 41;
    start(200);
    step();
    press(key::Space);
    step();
    EXPECT_EQ(globals(*game).JumpsPerformed, 42);
    // Read through a new SaveAccess while the game is still running, so the count must have
    // reached the save within the jump's own frame.
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "JumpsPerformed", 0), 42);
}

TEST_F(PlayerTest, AFallFasterThanTheLimitSlowsBackByGravitySteps) {
    // There is no floor here. Twelve frames of at most 14 pixels are 168, so from y = 100 the
    // player stays inside the 480 pixel high room.
    oPlayer& p = start(200, 100);
    p.v = 14;
    std::vector<double> seen;
    for (int i = 0; i < 12; ++i) {
        step();
        seen.push_back(p.v);
    }
    // Ten steps of 0.5 lead from 14 to 9, and the last two values show that the speed then holds
    // there.
    std::vector<double> expected = {13.5, 13, 12.5, 12, 11.5, 11, 10.5, 10, 9.5, 9, 9, 9};
    EXPECT_EQ(seen, expected);
}

TEST_F(PlayerTest, HalfAPixelOfFallMovesAWholePixel) {
    oPlayer& p = start(200, 100);
    step();  // gravity gives 0.5
    EXPECT_EQ(p.v, 0.5);
    // The half pixel is rounded up to a whole one, so y goes from 100 to 101.
    EXPECT_EQ(p.y, 101);
}

// ---------------------------------------------------------------- running

TEST_F(PlayerTest, RunningBuildsUpToTopSpeedAndFrictionStopsIt) {
    floor();
    oPlayer& p = start(200);
    step();
    press(key::D);
    std::vector<double> speeds;
    for (int i = 0; i < 7; ++i) {
        step();
        speeds.push_back(p.h);
    }
    // Each frame adds 1. The sixth would give 6 and is held at 5.5.
    EXPECT_EQ(speeds, (std::vector<double>{1, 2, 3, 4, 5, 5.5, 5.5}));
    EXPECT_EQ(p.state, oPlayer::RUN);
    EXPECT_EQ(p.facing, oPlayer::RIGHT);
    letGo(key::D);
    speeds.clear();
    for (int i = 0; i < 3; ++i) {
        step();
        speeds.push_back(p.h);
    }
    // Friction takes 2 a frame. The last step would go from 1.5 to -0.5 but ends at 0, so friction
    // never reverses the player.
    EXPECT_EQ(speeds, (std::vector<double>{3.5, 1.5, 0}));
    EXPECT_EQ(p.state, oPlayer::IDLE);
}

TEST_F(PlayerTest, TurningAroundBrakesByFrictionBeforeAccelerating) {
    floor();
    oPlayer& p = start(200);
    step();
    p.h = 5.5;
    press(key::A);
    step();
    // Both happen in one frame: friction takes 2 and acceleration to the left 1 more, leaving 2.5.
    // The player still slides right but already faces left.
    EXPECT_EQ(p.h, 5.5 - 2 - 1);
    EXPECT_EQ(p.facing, oPlayer::LEFT);
}

TEST_F(PlayerTest, HoldingBothDirectionsKeepsTheSpeed) {
    floor();
    oPlayer& p = start(200);
    step();
    p.h = 3;
    press(key::A);
    press(key::D);
    // Friction alone would bring 3 down to 1 and then 0, so five frames at 3 show that neither
    // friction nor acceleration acts.
    step(5);
    EXPECT_EQ(p.h, 3);
}

// ---------------------------------------------------------------- walls

struct ShaftPlayerTest : PlayerTest {
    // A wall with its left face at x = 500, reaching from the top to the floor.
    static constexpr double kWallFace = 500;
    oPlayer& startBesideWall(bool wallOnRight) {
        floor();
        block(kWallFace, 0, 64, kFloor);
        // The player's box just touches the wall: x is 500 - 7 = 493 on its left side and 500 + 64
        // + 7 = 571 on its right. At y = 200 it is 184 pixels above standing height, so it is in
        // the air.
        double x = wallOnRight ? kWallFace - kHalfWidth : kWallFace + 64 + kHalfWidth;
        return start(x, 200);
    }
};

TEST_F(ShaftPlayerTest, HoldingAwayFromAWallClingsOnceForFourFrames) {
    oPlayer& p = startBesideWall(true);
    press(key::A);  // away from the wall on the right
    for (int frame = 1; frame <= 4; ++frame) {
        step();
        EXPECT_TRUE(p.sticking) << "frame " << frame;
        EXPECT_EQ(p.h, 0) << "frame " << frame;
    }
    // Letting go ends the cling while the player still touches the wall, which the next check
    // needs to be true.
    letGo(key::A);
    step();
    EXPECT_FALSE(p.sticking);
    ASSERT_TRUE(p.cRight) << "still at the wall";

    // Holding away again without having left the wall: no second cling.
    press(key::A);
    step();
    EXPECT_FALSE(p.sticking);
    // The key now moves the player at once, by the 0.75 a frame gained in the air instead of the 1
    // on the ground.
    EXPECT_EQ(p.h, -0.75);
}

TEST_F(ShaftPlayerTest, LeavingTheWallAllowsTheNextCling) {
    oPlayer& p = startBesideWall(true);
    press(key::A);
    // Four of these frames are the cling, the other two carry the player off the wall.
    step(6);  // clung, then moved away from the wall
    letGo(key::A);
    // Stops the drift, so the step only has to notice that the wall is gone and allow a new cling.
    p.h = 0;
    step();
    ASSERT_FALSE(p.cRight);
    EXPECT_TRUE(p.canStick);
    p.x = kWallFace - kHalfWidth;
    // Renews the wall contact before the key is pressed; a cling needs the player to be at the
    // wall already.
    step();
    press(key::A);
    step();
    EXPECT_TRUE(p.sticking);
}

TEST_F(ShaftPlayerTest, SlidingDownAWallFallsAtHalfGravity) {
    oPlayer& p = startBesideWall(true);
    step(3);
    // Three frames of 0.25 each, where a free fall would have reached 1.5.
    EXPECT_EQ(p.v, 0.75);
    EXPECT_EQ(p.facing, oPlayer::LEFT) << "faces away from the wall";
}

struct WallJumpCase {
    const char* name;
    bool wallOnRight;
    // Left or right key held together with the jump; the cases here hold only the key that points
    // into the wall.
    int heldKey;  // 0: none
    double h;
};

class WallJumpTest : public ShaftPlayerTest, public ::testing::WithParamInterface<WallJumpCase> {};

TEST_P(WallJumpTest, KicksOffTheWallWithoutCountingAJump) {
    const WallJumpCase& c = GetParam();
    oPlayer& p = startBesideWall(c.wallOnRight);
    step();
    if (c.heldKey) press(c.heldKey);
    press(key::Space);
    step();
    // The kick is 1.1 times the ground jump's 7. Such products are not exact in binary, hence the
    // tolerant comparison.
    EXPECT_DOUBLE_EQ(p.v, -7.7);
    EXPECT_NEAR(p.h, c.h, 1e-9);
    EXPECT_EQ(timesPlayed("S_Hop"), 1);
    // Only ground jumps are counted, so both the variable and the file stay at 0.
    EXPECT_EQ(globals(*game).JumpsPerformed, 0);
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "JumpsPerformed", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallJumpTest,
                         ::testing::Values(WallJumpCase{"off_left_wall", false, 0, 5.5},
                                           WallJumpCase{"off_left_wall_holding_into_it", false, key::A, 6.3},
                                           WallJumpCase{"off_right_wall", true, 0, -5.5},
                                           WallJumpCase{"off_right_wall_holding_into_it", true, key::D,
                                                        -6.3}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- steps

struct StepCase {
    const char* name;
    double top, height;  // the step block, from x = 300 to 500
    // The start is given by the feet, and the test subtracts 16 to get the player's y.
    double startX, startFeet;
    double feetAfter;  // where the player's feet are after walking right
    bool stopped;      // stopped at the step with h = 0
};

class StepTest : public PlayerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, FollowsOnePixelAndStopsAtTwo) {
    const StepCase& c = GetParam();
    floor();
    block(300, c.top, 200, c.height);
    oPlayer& p = start(c.startX, c.startFeet - 16);
    press(key::D);
    // Forty frames cover a little over 200 pixels. From 200 the player ends near 410, still on the
    // step, and from 450 well past its right edge at 500.
    step(40);
    if (c.stopped) {
        EXPECT_EQ(p.h, 0);
        // Stopped means touching the step's left face exactly, with no gap and no overlap.
        EXPECT_EQ(p.x + kHalfWidth, 300);
    } else {
        EXPECT_NE(p.h, 0);
        EXPECT_TRUE(p.onGround);
    }
    EXPECT_EQ(feet(p), c.feetAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepTest,
    ::testing::Values(StepCase{"climbs_one_pixel", kFloor - 1, 1, 200, kFloor, kFloor - 1, false},
                      StepCase{"walks_down_one_pixel", kFloor - 1, 1, 450, kFloor - 1, kFloor, false},
                      StepCase{"stops_at_two_pixels", kFloor - 2, 2, 200, kFloor, kFloor, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, WalkingIntoAPushBlockHandsItTheSpeed) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    // The player's right edge starts at 298, two pixels short of the block, so contact comes
    // within the first frames of the run.
    oPlayer& p = start(300 - kHalfWidth - 2);
    press(key::D);
    step(5);
    auto* pushed = game->first<oPushBlock>();
    ASSERT_NE(pushed, nullptr);
    // Five frames give the usual 1 to 5, so pushing costs the player nothing.
    EXPECT_EQ(p.h, 5) << "the player keeps its own speed";
    EXPECT_EQ(pushed->h, 5);
    EXPECT_GT(pushed->x, 300) << "the block slides";
    EXPECT_EQ(p.x + kHalfWidth, pushed->x) << "the player stays against it";
}

// ---------------------------------------------------------------- zones

struct ZoneCase {
    const char* zone;
    double jumpV, topSpeed;
};

class ZoneTest : public PlayerTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTest, ScalesTheJumpAndTheTopSpeed) {
    const ZoneCase& c = GetParam();
    floor();
    // The zone covers the room's whole width and the 200 pixels above the floor, so the run stays
    // inside it.
    place(c.zone, 0, kFloor - 200, room.width, 200);
    oPlayer& p = start(100);
    step();
    press(key::Space);
    step();
    EXPECT_DOUBLE_EQ(p.v, c.jumpV);
    letGo(key::Space);
    step(40);  // back on the floor
    press(key::D);
    step(20);
    EXPECT_DOUBLE_EQ(p.h, c.topSpeed);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneTest,
                         ::testing::Values(ZoneCase{"Obj_Ralentizador", -3.5, 2.75},
                                           ZoneCase{"Obj_Potenciador", -11.2, 8.8}),
                         [](const auto& info) { return std::string(info.param.zone); });

TEST_F(PlayerTest, LeavingABoostZoneFallsBackToTheUsualTopSpeed) {
    floor();
    place("Obj_Potenciador", 0, kFloor - 100, 400, 100);
    oPlayer& p = start(100);
    press(key::D);
    // At no more than 9 pixels a frame, 20 frames from x = 100 end before 280, still inside the
    // zone that reaches to 400.
    step(20);
    ASSERT_GT(p.h, 5.5);
    step(40);  // far past the zone: back to 5.5 by the acceleration step
    EXPECT_EQ(p.m, 1);
    EXPECT_EQ(p.h, 5.5);
}

struct OilCase {
    const char* name;
    bool oil;
    int state;
    double h;
};

class OilTest : public PlayerTest, public ::testing::WithParamInterface<OilCase> {};

// Landing from a slide with no key held: the jump state lasts until h is 0,
// except on oil, which ends it at once and hardly slows the player.
TEST_P(OilTest, EndsTheJumpStateAndKeepsTheSlide) {
    const OilCase& c = GetParam();
    floor();
    if (c.oil) place("Obj_Oil", 0, kFloor - 8, room.width, 8);
    oPlayer& p = start(200);
    step();
    p.h = 3;
    // Speed and state are set by hand, so a single step shows the landing without a real jump
    // before it.
    p.state = oPlayer::JUMP;
    step();
    EXPECT_EQ(p.state, c.state);
    EXPECT_DOUBLE_EQ(p.h, c.h);
}

// On the plain floor friction leaves 3 - 2 = 1, so the jump state stays. Oil takes only 0.05,
// leaving 2.95, and the state is already IDLE.
INSTANTIATE_TEST_SUITE_P(Oil, OilTest,
                         ::testing::Values(OilCase{"plain_floor", false, oPlayer::JUMP, 1},
                                           OilCase{"oil", true, oPlayer::IDLE, 2.95}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- characters

struct CharacterCase {
    const char* name;
    // A double, as the save file holds real numbers, so a value between two characters can be
    // tried too.
    double picked;
    const char* idleImage;
    bool scarf;
    Color scarfCol;
    double idleSpeed;
};

class CharacterTest : public PlayerTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterTest, ComesFromPickedInTheSaveFile) {
    const CharacterCase& c = GetParam();
    {
        // The choice must be in the file before start(), because the player's look is checked
        // right after its creation, without a step.
        SaveAccess save(saves);
        save.write("Characters", "Picked", c.picked);
    }
    floor();
    oPlayer& p = start(200);
    EXPECT_EQ(game->assets.info(p.IdleSPR).name, c.idleImage);
    EXPECT_EQ(p.HasScarf, c.scarf);
    // Cases without a scarf carry only an empty colour, which is not compared.
    if (c.scarf) {
        EXPECT_EQ(p.ScarfCol, c.scarfCol);
    }
    EXPECT_EQ(p.IdleImageSpeed, c.idleSpeed);
}

// A number that picks no character, such as 7, -1 or 2.5, gives Tobo's look instead of an error or
// a rounded choice.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterTest,
    ::testing::Values(CharacterCase{"Tobo", 0, "sPlayerIdle_Tobo", true, {0, 0, 255}, 0.1},
                      CharacterCase{"Rask", 1, "sPlayerIdle_Rask", true, {255, 255, 0}, 0.1},
                      CharacterCase{"Ferrow", 4, "sPlayerIdle_Ferrow", false, {}, 0.3},
                      CharacterCase{"Lumvik", 6, "sPlayerIdle_Lumvik", false, {}, 0.28},
                      CharacterCase{"above_range", 7, "sPlayerIdle_Tobo", true, {0, 0, 255}, 0.1},
                      CharacterCase{"below_range", -1, "sPlayerIdle_Tobo", true, {0, 0, 255}, 0.1},
                      CharacterCase{"between_two", 2.5, "sPlayerIdle_Tobo", true, {0, 0, 255}, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- suspension

TEST_F(PlayerTest, OnlyTheViewsSurroundingsStayAwake) {
    room.width = 4000;
    // With nothing to follow, the view stays at x = 0, and the limit of 940 can be worked out
    // ahead. The two oil pieces at 939 and 941 lie on either side of it.
    room.viewFollow.clear();
    floor();
    // The view is 640 wide at x = 0: awake up to x = 940.
    place("Obj_Oil", 640 + 299, 100, 32, 32);
    place("Obj_Oil", 640 + 301, 100, 32, 32);
    place("oBlockNoDeactivation", 3000, 100, 32, 32);
    place("oBlock", 3000, 200, 32, 32);
    start(320);
    step(2);
    ASSERT_EQ(game->room().view.x, 0);
    auto awake = [&](const char* kind, double x) {
        // The lookup also returns child kinds, and the true adds sleeping entities. Without it a
        // suspended piece would be reported as missing.
        for (Entity* e : game->all(Kinds::registry().find(kind), true))
            if (e->x == x && e->kindName() == kind) return !e->suspended();  // the kind itself, not a child
        ADD_FAILURE() << "no " << kind << " at " << x;
        return false;
    };
    EXPECT_TRUE(awake("Obj_Oil", 640 + 299));
    EXPECT_FALSE(awake("Obj_Oil", 640 + 301));
    EXPECT_TRUE(awake("oBlockNoDeactivation", 3000));
    EXPECT_FALSE(awake("oBlock", 3000));
    EXPECT_FALSE(player()->suspended());
    EXPECT_EQ(player()->timer(11), 1) << "runs again next frame";
}

TEST_F(PlayerTest, KindsThatMustNeverSleepStayAwakeFarAway) {
    room.width = 4000;
    floor();
    for (const char* kind : {"Obj_Controller", "Obj_SierraCollider", "Obj_Enemy0",
                             "Obj_QOV_LightEngine_lightmap", "Obj_Social_Controller"})
        if (Kinds::registry().find(kind) != kNoKind) place(kind, 3500, 100);
        else EXPECT_TRUE(isPendingKind(kind)) << kind;
    start(320);
    // Ids are kept instead of pointers because an entity may be gone after the steps. byId() then
    // gives null and the entry is passed over.
    std::vector<int> farAway;
    // The start position still identifies the placed entities if they have moved since.
    for (Entity* e : game->all(kAnyKind, true))
        if (e->xstart == 3500) farAway.push_back(e->id);
    step(2);
    for (int id : farAway)
        if (Entity* e = game->byId(id)) {
            EXPECT_FALSE(e->suspended()) << e->kindName();
        }
}

// ---------------------------------------------------------------- the test level

TEST_F(PlayerTest, TheTestLevelLeadsOverOnePixelStairsToATwoPixelStep) {
    std::string error;
    ASSERT_TRUE(game->start("Room_Test_Level", error)) << error;
    ASSERT_EQ(game->count(kindOf<oPlayer>()), 1);
    oPlayer& p = *player();
    step();
    EXPECT_TRUE(p.onGround);
    press(key::D);
    // A smaller y is higher up, so the highest point is the minimum of the feet's positions.
    double highest = feet(p);
    while (p.x < 1600) {
        step();
        highest = std::min(highest, feet(p));
        // Ends the loop if the player never gets to x = 1600, and reports where it was held up.
        ASSERT_LT(game->frameNumber(), 600) << "stuck at x = " << p.x;
    }
    EXPECT_EQ(highest, 576 - 4) << "up four one-pixel steps";
    // At 5.5 a frame, 60 frames reach about 330 pixels, more than enough for the rest of the way
    // to the step at 1696.
    step(60);
    EXPECT_EQ(feet(p), 576) << "and down again";
    EXPECT_EQ(p.x + kHalfWidth, 1696) << "stopped by the two-pixel step";
    EXPECT_EQ(p.h, 0);
}

}  // namespace
}  // namespace bh
