// Springs: the four placed angles, the player and push blocks as targets,
// what a launch sets, and what it leaves alone.
#include "game/base/pixel_mover.h"
#include "game/mechanics/oSpring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/base/oParticle.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/oCamera.h"
#include "game/core/oPlayer.h"
#include "game/mechanics/oPushBlock.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloor = 400;  // top of the floor
constexpr double kStand = kFloor - 16;
constexpr double kBlock = 32;                                            // a small push block's size
constexpr double kPlayerAbove = 16, kPlayerBelow = 12, kPlayerSide = 7;  // the player's box around (x, y)

class SpringTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room.name = "Room_SpringTest";
        room.width = 1600;
        room.height = 1200;
    }
    // A spring at (x, y) turned to `angle` (the image angle as placed).
    void spring(double x, double y, double angle) {
        place("oSpring", x, y);
        room.objects.back().rotation = -angle;  // Tiled turns clockwise
    }
    oSpring& theSpring() { return *game->first<oSpring>(); }
    int sparks() { return game->count(kindOf<oParticle>()); }
};

// Where a target of the given size stands to touch the spring's working
// side: the top of an upward spring, the bottom of a downward one, the left
// of one pointing left, the right of one pointing right. Returns the
// target's top-left corner.
void touchingSide(const Box& s, double dx, double dy, double w, double h, double& left, double& top) {
    left = dx < 0 ? s.left - w : dx > 0 ? s.right : (s.left + s.right) / 2 - w / 2;
    top = dy < 0 ? s.top - h : dy > 0 ? s.bottom : (s.top + s.bottom) / 2 - h / 2;
}

// Cancels the coming frame's gravity, so that in the frame under test only
// the spring moves things.
void holdForOneFrame(oPushBlock& b) { b.v = -0.5; }
void holdForOneFrame(oPlayer& p) {
    if (!OnGround(p)) p.v = -0.5;
}

struct AngleCase {
    double angle;
    double dx, dy;  // the way the spring pushes
};
constexpr AngleCase kAngles[] = {{0, 0, -1}, {180, 0, 1}, {90, -1, 0}, {-90, 1, 0}};

// Launches in open air: the player gets twice its jump speed along the
// spring's direction, with a shake, one S_Saltador and twelve sparks.
TEST_F(SpringTest, EachAngleLaunchesThePlayerAtTwiceItsJumpSpeed) {
    for (const AngleCase& c : kAngles) {
        SCOPED_TRACE(c.angle);
        makeGame();
        room.objects.clear();
        audio.stopAll();
        audio.played.clear();
        spring(800, 600, c.angle);
        enter();
        double left, top;
        touchingSide(theSpring().bbox(), c.dx, c.dy, 2 * kPlayerSide, kPlayerAbove + kPlayerBelow, left, top);
        oPlayer* p = game->create<oPlayer>(left + kPlayerSide, top + kPlayerBelow);
        int before = sparks();
        step();
        ASSERT_NE(player(), nullptr);
        if (c.dy != 0) {
            EXPECT_EQ(p->v, c.dy * 14);
            EXPECT_EQ(p->h, 0);
        } else {
            EXPECT_EQ(p->h, c.dx * 14);
            EXPECT_EQ(p->v, 0.5) << "only the frame's gravity";
        }
        EXPECT_EQ(timesPlayed("S_Saltador"), 1);
        EXPECT_EQ(game->first<oCamera>()->screenShake, 1);
        EXPECT_EQ(game->first<oCamera>()->timer(0), 8);
        EXPECT_EQ(sparks() - before, 12);
        EXPECT_EQ(theSpring().frame, 1) << "the sprung image";
        EXPECT_EQ(globals(*game).JumpsPerformed, 0);
    }
}

// A push block on the working side is thrown at 14 pixels a frame, and a
// player on the block's far side goes along 14 pixels at once. No shake,
// no sound; the sparks fly all the same.
TEST_F(SpringTest, EachAngleThrowsAPushBlockAndTheRiderOnItsFarSide) {
    for (const AngleCase& c : kAngles) {
        SCOPED_TRACE(c.angle);
        makeGame();
        room.objects.clear();
        audio.stopAll();
        audio.played.clear();
        spring(800, 600, c.angle);
        enter();
        double bx, by;
        touchingSide(theSpring().bbox(), c.dx, c.dy, kBlock, kBlock, bx, by);
        oPushBlock* b = game->create<oPushBlock>(bx, by);
        double px, py;  // the player touching the block's far side
        touchingSide(b->bbox(), c.dx, c.dy, 2 * kPlayerSide, kPlayerAbove + kPlayerBelow, px, py);
        oPlayer* p = game->create<oPlayer>(px + kPlayerSide, py + kPlayerBelow);
        holdForOneFrame(*b);
        holdForOneFrame(*p);
        double playerX = p->x, playerY = p->y;
        step();
        if (c.dy != 0) {
            EXPECT_EQ(b->v, c.dy * 14);
        } else {
            EXPECT_EQ(b->h, c.dx * 14);
        }
        ASSERT_NE(player(), nullptr);
        EXPECT_EQ(p->x - playerX, c.dx * 14);
        EXPECT_EQ(p->y - playerY, c.dy * 14);
        EXPECT_EQ(p->h, 0) << "moved, not given speed";
        EXPECT_EQ(timesPlayed("S_Saltador"), 0);
        EXPECT_EQ(game->first<oCamera>()->screenShake, 0);
        EXPECT_EQ(sparks(), 12);
    }
}

// Only the four angles as they were placed point anywhere: 270 is not -90
// and -180 is not 180 for a spring.
TEST_F(SpringTest, AnglesOutsideTheFourLaunchNothing) {
    for (double angle : {270.0, -180.0, 360.0, 45.0}) {
        SCOPED_TRACE(angle);
        makeGame();
        room.objects.clear();
        spring(800, 600, angle);
        enter();
        const Box s = theSpring().bbox();
        oPlayer* p = game->create<oPlayer>((s.left + s.right) / 2, (s.top + s.bottom) / 2);
        step();
        EXPECT_EQ(p->h, 0);
        EXPECT_EQ(p->v, 0.5);
        EXPECT_EQ(sparks(), 0);
    }
}

TEST_F(SpringTest, AStandingPlayerIsLaunchedWithoutAJumpOrAChangeOfState) {
    place("oBlock", 0, kFloor, room.width, 80);
    spring(500, kFloor - 16, 0);
    enter();
    oPlayer* p = game->create<oPlayer>(508, kStand);
    step();
    EXPECT_EQ(p->v, -14);
    EXPECT_EQ(p->state, oPlayer::IDLE);
    EXPECT_EQ(globals(*game).JumpsPerformed, 0);
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "JumpsPerformed", 0), 0);
    step(30);
    EXPECT_LT(p->y, kStand - 150) << "up twice as high as a jump goes";
}

// The sound is not started again while it plays, even if the contact lasts.
TEST_F(SpringTest, ALastingContactLaunchesEveryFrameButSoundsOnce) {
    spring(800, 600, 90);  // pointing left
    enter();
    const Box s = theSpring().bbox();
    oPlayer* p = game->create<oPlayer>(s.left - kPlayerSide, s.bottom - kPlayerBelow);
    for (int i = 0; i < 3; ++i) {
        p->x = s.left - kPlayerSide;  // held against the spring
        step();
        EXPECT_EQ(p->h, -14);
    }
    EXPECT_EQ(sparks(), 36);
    EXPECT_EQ(timesPlayed("S_Saltador"), 1);
}

// The player's jump speed is what a zone scales, so a spring in a slow zone
// throws half as hard.
TEST_F(SpringTest, ASlowZoneHalvesTheLaunch) {
    place("oBlock", 0, kFloor, room.width, 80);
    place("Obj_Ralentizador", 400, kFloor - 160, 200, 160);
    spring(500, kFloor - 16, 0);
    enter();
    oPlayer* p = game->create<oPlayer>(508, kStand);
    step();
    EXPECT_EQ(p->v, -7);
}

TEST_F(SpringTest, TheSpringRestsAgainAfterItsBounce) {
    place("oBlock", 0, kFloor, room.width, 80);
    spring(500, kFloor - 16, 0);
    enter();
    game->create<oPlayer>(508, kStand);
    step();
    EXPECT_EQ(theSpring().frame, 1);
    step(20);
    EXPECT_EQ(theSpring().frame, 0);
}

// An upward spring under a push block with the player on top: the block
// flies up at 14 pixels a frame and the player is lifted 14 pixels at once.
TEST_F(SpringTest, ABlockDroppedOnASpringThrowsItsRiderUp) {
    place("oBlock", 0, kFloor, room.width, 80);
    spring(500, kFloor - 16, 0);
    place("oPushBlock", 492, kFloor - 32);
    enter();
    oPushBlock* b = game->first<oPushBlock>();
    oPlayer* p = game->create<oPlayer>(508, kFloor - 32 - 16);
    step();
    EXPECT_EQ(b->v, -14);
    EXPECT_EQ(p->y, kFloor - 32 - 16 - 14);
    step();
    EXPECT_EQ(b->y, kFloor - 32 - 14);
    EXPECT_NE(player(), nullptr);
}

// The 14-pixel shove of a rider moves it pixel by pixel: a thin wall beyond
// it stops it in front, instead of letting it through or into the wall.
TEST_F(SpringTest, AShovedRiderStopsAtTheFirstSolid) {
    struct Case {
        double angle;
        double wallGap;  // free pixels between the player and a 4-px wall
    } cases[] = {{-90, 5}, {90, 5}, {0, 5}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        makeGame();
        room.objects.clear();
        spring(800, 600, c.angle);
        enter();
        const AngleCase* a = nullptr;
        for (const AngleCase& k : kAngles)
            if (k.angle == c.angle) a = &k;
        double bx, by;
        touchingSide(theSpring().bbox(), a->dx, a->dy, kBlock, kBlock, bx, by);
        oPushBlock* b = game->create<oPushBlock>(bx, by);
        double px, py;
        touchingSide(b->bbox(), a->dx, a->dy, 2 * kPlayerSide, kPlayerAbove + kPlayerBelow, px, py);
        oPlayer* p = game->create<oPlayer>(px + kPlayerSide, py + kPlayerBelow);
        holdForOneFrame(*b);
        holdForOneFrame(*p);
        Box pb = p->bbox();
        Box wall =
            a->dx > 0   ? Box{pb.right + c.wallGap, pb.top - 40, pb.right + c.wallGap + 4, pb.bottom + 40}
            : a->dx < 0 ? Box{pb.left - c.wallGap - 4, pb.top - 40, pb.left - c.wallGap, pb.bottom + 40}
                        : Box{pb.left - 40, pb.top - c.wallGap - 4, pb.right + 40, pb.top - c.wallGap};
        Entity* w = game->create(kindNamed("oBlock"), wall.left, wall.top);
        w->imageXscale = (wall.right - wall.left) / 32;
        w->imageYscale = (wall.bottom - wall.top) / 32;
        double startX = p->x, startY = p->y;
        step();
        ASSERT_NE(player(), nullptr) << "not pushed into the wall";
        EXPECT_EQ(std::fabs(p->x - startX) + std::fabs(p->y - startY), c.wallGap);
        EXPECT_FALSE(p->bbox().overlaps(w->bbox()));
    }
}

}  // namespace
}  // namespace bh
