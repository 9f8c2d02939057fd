// Shooting traps: arrows, missiles, laser turrets and acid guns, with the
// real player in small rooms built here.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/maths.h"
#include "game/mechanics/Obj_AcidGun.h"
#include "game/mechanics/Obj_AcidGun_Bullet.h"
#include "game/mechanics/Obj_AcidGun_Residuo.h"
#include "game/mechanics/Obj_Arrow.h"
#include "game/mechanics/Obj_ArrowShooter.h"
#include "game/mechanics/Obj_Laser.h"
#include "game/mechanics/Obj_LightLaserSource.h"
#include "game/mechanics/Obj_Misil.h"
#include "game/mechanics/Obj_MisilLauncher.h"
#include "small_room_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

// ---------------------------------------------------------------- angle routines

struct CycleCase {
    double v, lo, hi, want;
};

// The low end belongs to the range and the high end does not, so 360 in [0, 360) becomes 0 and 180
// in [-180, 180) becomes -180. The last case has an empty range, lo equal to hi, and expects lo
// back: 5 in [3, 3) gives 3.
TEST(Angles, CycleWrapsIntoTheHalfOpenRange) {
    for (const CycleCase& c :
         {CycleCase{370, 0, 360, 10}, CycleCase{-10, 0, 360, 350}, CycleCase{360, 0, 360, 0},
          CycleCase{180, -180, 180, -180}, CycleCase{-190, -180, 180, 170}, CycleCase{725.5, 0, 360, 5.5},
          CycleCase{5, 3, 3, 3}})
        EXPECT_DOUBLE_EQ(cycle(c.v, c.lo, c.hi), c.want) << c.v << " in [" << c.lo << ", " << c.hi << ")";
}

struct RotateCase {
    double a, t, step, want;
};

// From 0 toward 270 the short way is 90 degrees backward, so the result is -4.4: it is left
// negative, not wrapped to 355.6. From 0 toward 2 the gap is smaller than the step, and the turn
// ends on the target instead of passing it.
TEST(Angles, AngleRotateTurnsTheShortWayByAtMostTheStep) {
    for (const RotateCase& c :
         {RotateCase{0, 90, 4.4, 4.4}, RotateCase{0, 270, 4.4, -4.4}, RotateCase{350, 10, 4.4, 354.4},
          RotateCase{10, 350, 4.4, 5.6}, RotateCase{0, 2, 4.4, 2}, RotateCase{90, 90, 4.4, 90}})
        EXPECT_NEAR(angle_rotate(c.a, c.t, c.step), c.want, 1e-9) << c.a << " toward " << c.t;
}

// ---------------------------------------------------------------- the rooms

class ShooterTest : public SmallRoomTest {
protected:
    void SetUp() override {
        SmallRoomTest::SetUp();
        openSmallRoom("Room_ShooterTest");
    }
    // Returns null for none and also for two or more, so a null check on the result catches a
    // missing object as well as a duplicate.
    template <class T> T* only() {
        auto all = game->all<T>();
        return all.size() == 1 ? all.front() : nullptr;
    }
};

// ---------------------------------------------------------------- arrows

struct AimCase {
    double rotation, arrow;
};

TEST(ArrowShooter, ItsRotationChoosesTheArrowsDirection) {
    // Each quarter turn is accepted in both signs, and 360 counts as 0. Rotations are not reduced
    // beyond that: 720 gives 0, the same answer as the in-between angle 45, and not the 90 that
    // rotation 0 gives.
    for (const AimCase& c :
         {AimCase{0, 90}, AimCase{360, 90}, AimCase{90, 160}, AimCase{-270, 160}, AimCase{180, 270},
          AimCase{-180, 270}, AimCase{270, 20}, AimCase{-90, 20}, AimCase{45, 0}, AimCase{720, 0}})
        EXPECT_EQ(ArrowDirectionFor(c.rotation), c.arrow) << "rotation " << c.rotation;
}

// Tiled turns clockwise: a quarter turn clockwise is image rotation -90.
TEST_F(ShooterTest, APlacedShooterShootsEveryFiftyFramesAtFourteen) {
    floor();  // the arrows stick in it and stay in the room
    place("Obj_ArrowShooter", 100, 300);
    room.objects.back().rotation = 90;
    enter();
    step(9);
    EXPECT_EQ(game->count(kindOf<Obj_Arrow>()), 0);
    step();
    Obj_Arrow* a = only<Obj_Arrow>();
    ASSERT_NE(a, nullptr) << "the first arrow 10 frames in";
    EXPECT_NEAR(a->hspeed(), 14 * std::cos(20 * M_PI / 180), 1e-9);
    EXPECT_NEAR(a->vspeed(), -14 * std::sin(20 * M_PI / 180) + 1, 1e-9) << "gravity from its first frame";
    EXPECT_EQ(timesPlayed("S_ArrowShot"), 1);
    step(49);
    EXPECT_EQ(game->count(kindOf<Obj_Arrow>()), 1);
    step();
    EXPECT_EQ(game->count(kindOf<Obj_Arrow>()), 2);
}

TEST_F(ShooterTest, AFlyingArrowKillsAndAStuckOneCreepsDownTheWall) {
    floor();
    place("oBlock", 600, 0, 32, kFloor);  // a wall to stick in
    enter();
    spawn(900);
    // Both arrows head right. This one starts 40 pixels left of the player, the other 40 pixels
    // left of the wall's face at 600, so four frames are enough for both outcomes.
    Obj_Arrow* flying = game->create<Obj_Arrow>(860, kStand);
    flying->setDirection(0);
    Obj_Arrow* stuck = game->create<Obj_Arrow>(560, 300);
    stuck->setDirection(0);
    step(4);
    EXPECT_EQ(death(), "CrushSound");
    EXPECT_TRUE(flying->alive()) << "it flies on";
    EXPECT_FALSE(stuck->CanDmg);
    EXPECT_EQ(stuck->speed(), 0);
    double y = stuck->y;
    step();
    EXPECT_EQ(stuck->y, y + 1) << "gravity's pull, stopped again by the wall";
    // The arrow rests slightly inside the wall, where its last move left it: 560 plus three moves
    // of 14 is 602. Only y changes from then on.
    EXPECT_EQ(stuck->x, 602);
}

TEST_F(ShooterTest, AStuckArrowIsHarmlessAndFadesAbout98FramesAfterTheShot) {
    floor();
    place("oBlock", 600, 0, 32, kFloor);
    enter();
    Obj_Arrow* a = game->create<Obj_Arrow>(560, 300);
    a->setDirection(0);
    oPlayer* p = spawn(100);
    // The arrow is looked up by id on each pass, so that its pointer is read only while the game
    // still holds it. The limit of 200 frames ends the loop if it never fades.
    int id = a->id;
    int frames = 0;
    while (game->byId(id) && frames < 200) {
        if (!a->CanDmg) {  // held in the stuck arrow's tail, clear of the wall
            // The player's box reaches 7 pixels to the right, so at 592 it ends at 599, just short
            // of the wall. Its y is set again each frame because the arrow creeps down, and its v
            // is cleared so that falling does not carry it out of contact.
            p->x = 592;
            p->y = a->y;
            p->v = 0;
        }
        step();
        ++frames;
    }
    // From full opacity, the eighth step of 0.1 gives 0.2, the first value under 0.25.
    EXPECT_EQ(frames, 97) << "timer 90, then 0.1 of opacity a frame down to below 0.25";
    EXPECT_EQ(death(), "");
}

// Beside a pit: an arrow that falls out of the room ends there, long before
// its fade, and none is left asleep below the view with its fade pending.
TEST_F(ShooterTest, ArrowsFallingOutOfTheRoomEnd) {
    room.height = 2000;
    place("oBlock", 0, kFloor, 256, 32);  // the player's ledge; the rest is a pit
    place("Obj_ArrowShooter", 400, 300);  // shoots straight up
    enter();
    spawn(100);
    step(10);
    Obj_Arrow* first = only<Obj_Arrow>();
    ASSERT_NE(first, nullptr);
    const int id = first->id;
    int frames = 0;
    while (game->byId(id) && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_LT(frames, 90) << "out of the room, not faded";
    step(3000);
    EXPECT_LE(game->count(kindOf<Obj_Arrow>()), 2) << "one arrow every 50 frames, each gone within 90";
}

// ---------------------------------------------------------------- missiles

TEST_F(ShooterTest, ALauncherFiresWithin160AtMostOnceIn110Frames) {
    floor();
    place("Obj_MisilLauncher", 300, kFloor - 16);
    enter();
    spawn(300 + 16 + 170);  // 165 between the boxes
    step(5);
    EXPECT_EQ(game->count(kindOf<Obj_Misil>()), 0);
    // The gap shrinks from 165 to 155, so the limit of 160 is crossed between two checks and the
    // very next frame must fire.
    player()->x -= 10;
    step();
    EXPECT_EQ(game->count(kindOf<Obj_Misil>()), 1);
    EXPECT_EQ(timesPlayed("S_MisilLaunch"), 1);
    auto* launcher = game->first<Obj_MisilLauncher>();
    EXPECT_FALSE(launcher->CanCreate);
    // Read in the frame of the launch, the timer still holds its full value. CanCreate is false at
    // the same moment, which is what holds back a second missile while the player stays in range.
    EXPECT_EQ(launcher->timer(0), 110);
}

TEST_F(ShooterTest, AMissileRisesSlowingThenHomesAtMostFourPointFourDegreesAFrame) {
    floor();
    enter();
    oPlayer* p = spawn(100);
    Obj_Misil* m = game->create<Obj_Misil>(600, 300);
    EXPECT_EQ(m->vspeed(), -3);
    step(34);
    EXPECT_TRUE(m->Offline);
    // The rise loses 0.02 a frame: -3 + 34 * 0.02 = -2.32. The launch ends in the following frame
    // with the speed cleared, not when the rise itself has slowed to nothing.
    EXPECT_NEAR(m->vspeed(), -2.32, 1e-9);
    step();
    EXPECT_FALSE(m->Offline);
    EXPECT_EQ(m->speed(), 0);
    double aim = pointDirection(m->x, m->y, p->x, p->y);
    EXPECT_NEAR(m->direction(), aim, 1e-9) << "it faces the player when the launch ends";
    // Now the player jumps behind it: the missile turns, 4.4 degrees a frame.
    p->x = 1100;
    // The player is now on the far side, leaving the missile much more to turn than the 5 * 4.4 =
    // 22 degrees these frames allow. Each frame therefore uses the full step and can be compared
    // with exactly 4.4.
    p->y = 300;
    for (int i = 0; i < 5; ++i) {
        double before = m->direction(), bx = m->x, by = m->y;
        step();
        ASSERT_TRUE(m->alive());
        // The difference is wrapped first, so that crossing from 359 to 3 degrees counts as a turn
        // of 4 and not of 356.
        EXPECT_NEAR(std::fabs(cycle(m->direction() - before, -180, 180)), 4.4, 1e-9);
        EXPECT_NEAR(std::hypot(m->x - bx, m->y - by), 7.2, 1e-9);
        EXPECT_EQ(m->imageAngle, m->direction());
    }
    EXPECT_GT(game->count(kindNamed("Obj_SmokePuff")), 0) << "it smokes as it flies";
}

TEST_F(ShooterTest, AMissileThatKillsIsRemovedInTheSameFrame) {
    floor();
    enter();
    spawn(600);
    Obj_Misil* m = game->create<Obj_Misil>(600, 240);
    int id = m->id;
    // The loop stops in the frame that reports the death and takes no further step, so the lookup
    // after it sees the state of that same frame.
    for (int i = 0; i < 120 && death().empty(); ++i) step();
    EXPECT_EQ(death(), "CrushSound");
    EXPECT_EQ(game->byId(id), nullptr);
}

TEST_F(ShooterTest, WithoutAPlayerMissilesVanishEvenWhileRising) {
    floor();
    enter();
    game->create<Obj_Misil>(600, 240);
    step();
    EXPECT_EQ(game->count(kindOf<Obj_Misil>()), 0);
}

TEST_F(ShooterTest, AMissileEndsAgainstAWall) {
    floor();
    place("oBlock", 400, 0, 32, kFloor);
    enter();
    spawn(200);
    game->create<Obj_Misil>(600, 300);
    // The launch takes 35 frames, which leaves 25 at 7.2 pixels, or 180 pixels, for the 168 across
    // to the wall's right face at 432.
    step(60);
    EXPECT_EQ(game->count(kindOf<Obj_Misil>()), 0);
    EXPECT_EQ(death(), "");
}

TEST_F(ShooterTest, TwoMissilesThatTouchDestroyEachOther) {
    floor();
    enter();
    // A player has to exist here, because missiles vanish without one and the test would then pass
    // without any contact between them.
    spawn(100);
    game->create<Obj_Misil>(600, 300);
    game->create<Obj_Misil>(606, 300);
    step();
    EXPECT_EQ(game->count(kindOf<Obj_Misil>()), 0);
}

// A saw or spikes end a missile that flies into them, and stay.
TEST_F(ShooterTest, AMissileEndsOnASawOrSpikes) {
    for (const char* kind : {"Obj_Sierra", "Obj_Pinchos"}) {
        // Each hazard gets a fresh game and room, so the counts below cannot include anything from
        // the previous round.
        makeGame();
        room = openRoom("Room_ShooterTest", kScreenWidth, 480);
        floor();
        place(kind, 600, 300);
        enter();
        spawn(100);
        Entity* hazard = game->first(kindNamed(kind));
        // The missile is aimed at the middle of the hazard's box, not at its x and y, since kinds
        // differ in where their origin lies: a saw is placed by its centre.
        const Box& box = hazard->bbox();
        game->create<Obj_Misil>((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        step();
        EXPECT_EQ(game->count(kindOf<Obj_Misil>()), 0) << kind;
        EXPECT_EQ(game->count(kindNamed(kind)), 1) << kind;
    }
}

// ---------------------------------------------------------------- lasers

enum class Between { Nothing, Wall, TransparentBlock, Spikes };

struct BeamCase {
    const char* name;
    Between between;
    bool kills;
};

class LaserBeamTest : public ShooterTest, public ::testing::WithParamInterface<BeamCase> {};

// The turret points at the player 200 pixels away from its first frame.
TEST_P(LaserBeamTest, KillsAt200PixelsUnlessAWallStandsBetween) {
    floor();
    place("Obj_Laser", 200, kStand);
    // The block spans 40 pixels above and below the turret's height, so a level beam cannot pass
    // over or under it.
    if (GetParam().between == Between::Wall) place("oBlock", 300, kStand - 40, 32, 80);
    if (GetParam().between == Between::TransparentBlock) place("oBlockTransparent", 300, kStand - 40, 32, 80);
    if (GetParam().between == Between::Spikes)
        place("Obj_Pinchos", 300, kStand - 24);  // its points across the beam
    enter();
    spawn(400);
    step();
    EXPECT_EQ(death(), GetParam().kills ? "CrushSound" : "");
    // Expected in all four cases, so this flag alone does not tell a beam that reached the player
    // from one that was stopped on the way.
    EXPECT_EQ(game->first<Obj_Laser>()->Collided, true);
}

INSTANTIATE_TEST_SUITE_P(Lasers, LaserBeamTest,
                         ::testing::Values(BeamCase{"Open", Between::Nothing, true},
                                           BeamCase{"Wall", Between::Wall, false},
                                           BeamCase{"TransparentBlock", Between::TransparentBlock, true},
                                           BeamCase{"Spikes", Between::Spikes, false}),
                         [](const ::testing::TestParamInfo<BeamCase>& info) {
                             // The name becomes part of the test's name, where googletest accepts
                             // only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ShooterTest, ALaserOutOfRangeDrawsNoBeam) {
    floor();
    place("Obj_Laser", 200, kStand);
    enter();
    spawn(200 + 270);
    step(3);
    EXPECT_EQ(death(), "");
    EXPECT_EQ(game->count(kindOf<Obj_LightLaserSource>()), 0);
    EXPECT_EQ(game->first<Obj_Laser>()->direction(), 0);
}

TEST_F(ShooterTest, ATurretRestsAtItsSettingAndEasesBackWhenThePlayerLeaves) {
    floor();
    place("Obj_Laser", 600, 300);
    settingOnLast("direction", 280LL);
    enter();
    step(3);
    Obj_Laser* laser = game->first<Obj_Laser>();
    EXPECT_EQ(laser->StartDir, 280);
    EXPECT_EQ(laser->direction(), 280);
    oPlayer* p = spawn(600 + 150);
    step(10);
    // The heading may pass 360 on its way from 280, so the difference is wrapped before it is
    // compared. The two bounds together ask for a clear turn that has not swung round the wrong
    // way.
    EXPECT_LT(std::fabs(cycle(laser->direction() - 280, -180, 180)), 80) << "turning toward the player";
    EXPECT_GT(std::fabs(cycle(laser->direction() - 280, -180, 180)), 10);
    p->x = 1200;  // out of range
    step(120);
    EXPECT_NEAR(laser->direction(), 280, 0.5);
}

TEST_F(ShooterTest, ATurretFacingAwayFromThePlayerDoesNotTurn) {
    floor();
    place("Obj_Laser", 600, kStand);
    enter();
    spawn(400);  // straight behind: the sine of 180 degrees is 0
    step(20);
    EXPECT_NEAR(game->first<Obj_Laser>()->direction(), 0, 1e-9);
    EXPECT_EQ(death(), "");
}

// The tip light is made while the beam is drawn; it must still be there for
// the next frame's contacts, or the beam's end would never burn.
TEST_F(ShooterTest, TheBeamsTipLightBurnsInTheNextFrameOnePerTurret) {
    floor();
    place("Obj_Laser", 200, kStand);
    // The block's lower edge is 40 pixels above the player's y. At 20 degrees the beam climbs 180
    // * tan(20), about 65 pixels, before x = 380, so it meets the block's side and not the gap
    // beneath.
    place("oBlock", 380, 200, 32, kStand - 200 - 40);  // stops the beam above the player's head
    enter();
    oPlayer* p = spawn(360, kStand);
    game->first<Obj_Laser>()->setDirection(20);  // aimed over the player
    step();
    EXPECT_EQ(death(), "");
    auto lights = game->all<Obj_LightLaserSource>();
    ASSERT_EQ(lights.size(), 1u);
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_LE(game->count(kindOf<Obj_LightLaserSource>()), 1);
    }
    ASSERT_EQ(death(), "") << "still aimed over the player";
    // Fetched again after the steps, since the light found earlier may have been replaced by a
    // newer one.
    Entity* light = game->all<Obj_LightLaserSource>().front();
    p->x = light->x - 6;  // its box meets the light's, clear of the block
    p->y = light->y;
    step();
    // The beam itself kills with CrushSound, so BurnSound shows that the light at its end did it.
    EXPECT_EQ(death(), "BurnSound");
}

// ---------------------------------------------------------------- acid

TEST_F(ShooterTest, AnAcidGunsFirstDropLeaves22FramesInThenOneEvery150) {
    floor();
    place("Obj_AcidGun", 300, 300);
    place("Obj_AcidGun", 900, 300);
    settingOnLast("mirror", true);
    enter();
    step(21);
    EXPECT_EQ(game->count(kindOf<Obj_AcidGun_Bullet>()), 0);
    step();
    auto drops = game->all<Obj_AcidGun_Bullet>();
    ASSERT_EQ(drops.size(), 2u);
    // xstart and ystart keep the place of creation whatever the drop has moved since: 13 right of
    // the gun and 3 above it. Mirroring flips only the horizontal part, 900 - 13 = 887.
    EXPECT_EQ(drops[0]->xstart, 313);
    EXPECT_EQ(drops[0]->ystart, 297);
    EXPECT_EQ(drops[0]->hspeed(), 8);
    EXPECT_EQ(drops[1]->xstart, 887) << "a mirrored gun shoots left";
    EXPECT_EQ(drops[1]->hspeed(), -8);
    EXPECT_EQ(game->all<Obj_AcidGun>()[1]->imageXscale, -1);
    EXPECT_EQ(game->all<Obj_AcidGun>()[1]->timer(1), 150);
}

TEST_F(ShooterTest, ADropLeavesAPuddleOnTheFloorThatFadesAbout128FramesLater) {
    floor();
    enter();
    Entity* drop = game->create<Obj_AcidGun_Bullet>(300, 380);
    drop->setHspeed(3);
    int frames = 0;
    while (!game->exists(kindOf<Obj_AcidGun_Residuo>()) && frames < 100) {
        step();
        ++frames;
    }
    Obj_AcidGun_Residuo* puddle = only<Obj_AcidGun_Residuo>();
    ASSERT_NE(puddle, nullptr);
    EXPECT_EQ(game->count(kindOf<Obj_AcidGun_Bullet>()), 0);
    EXPECT_EQ(puddle->bbox().bottom, kFloor) << "lying on the floor";
    int life = 0;
    int id = puddle->id;
    while (game->byId(id) && life < 300) {
        step();
        ++life;
    }
    // Going from 1 to 0.02 takes 98 steps of 0.01 after the 30 frames. The frame in which the
    // puddle appeared is not part of this count.
    EXPECT_EQ(life, 127) << "30 frames, then 0.01 of opacity a frame down to 0.02";
}

TEST_F(ShooterTest, APuddleAndADropBurnThePlayer) {
    floor();
    enter();
    spawn(300);
    game->create<Obj_AcidGun_Residuo>(300, kFloor - 20);
    step();
    EXPECT_EQ(death(), "BurnSound");
    step(40);
    // The second player stands 300 pixels from the puddle, which outlasts the 40 frames, so only
    // the drop can burn this one. The first death object is still there, hence the count of 2 and
    // the index 1 below.
    spawn(600);
    game->create<Obj_AcidGun_Bullet>(600, kStand);
    step();
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 2);
    EXPECT_EQ(game->all<Obj_PlayerDie>()[1]->Type, "BurnSound");
}

TEST_F(ShooterTest, ADropThatMeetsNoWallLeavesTheRoomWithoutAPuddle) {
    // No floor is placed, so the drop has nothing to land on; leaving the room must remove it
    // without the puddle that a landing makes.
    enter();
    Entity* drop = game->create<Obj_AcidGun_Bullet>(1200, 300);
    drop->setHspeed(8);
    drop->setVspeed(-4);
    step(60);
    EXPECT_EQ(game->count(kindOf<Obj_AcidGun_Bullet>()), 0);
    EXPECT_EQ(game->count(kindOf<Obj_AcidGun_Residuo>()), 0);
}

}  // namespace
}  // namespace bh
