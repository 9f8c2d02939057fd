// Enemies and eye turrets: walkers, patrollers, spitters, crawlers and the
// three eyes with their bullets, with the real player in small rooms.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/base/oParSolid.h"
#include "game/enemies/Obj_BulletDivisionBlue.h"
#include "game/enemies/Obj_BulletTurret.h"
#include "game/enemies/Obj_Enemy0.h"
#include "game/enemies/Obj_Enemy1.h"
#include "game/enemies/Obj_Enemy2.h"
#include "game/enemies/Obj_Enemy2_Bullet.h"
#include "game/enemies/Obj_Enemy3.h"
#include "game/enemies/Obj_OjoAzul.h"
#include "game/enemies/Obj_OjoRojo.h"
#include "game/enemies/Obj_OjoVerde.h"
#include "game/mechanics/oPushBlock.h"
#include "small_room_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

// Turns a gap measured from box to box into the player's x, which lies in the middle of its box.
constexpr double kPlayerHalfWidth = 7;

// SetUp opens the room without entering it. A test places its objects, calls enter(), and then
// adds the player with spawn() where it needs one; what is placed exists as an entity from enter()
// on.
class EnemyTest : public SmallRoomTest {
protected:
    void SetUp() override {
        SmallRoomTest::SetUp();
        draw.recording = true;  // where the faces and eyes are drawn
        openSmallRoom("Room_EnemyTest");
    }
    // The frames, of the next `frames`, in which an eye's shot sounded.
    std::vector<long long> shotFrames(int frames) {
        // Numbers count from 0 at the call, not from the start of the game. Two shots sounding in
        // one frame give a single entry, so this measures rhythm and not the number of bullets.
        std::vector<long long> shots;
        for (int f = 0; f < frames; ++f) {
            int before = timesPlayed("S_OjoShot");
            step();
            if (timesPlayed("S_OjoShot") > before) shots.push_back(f);
        }
        return shots;
    }
    template <class T> int count() { return game->count(kindOf<T>()); }
    // Direction and colour are set after creation, before the next step moves the bullet. The
    // pointer is good while the bullet lives; a test that waits for its end keeps the id instead.
    Obj_BulletTurret* shoot(double x, double y, double dir, const char* col) {
        auto* b = game->create<Obj_BulletTurret>(x, y);
        b->setDirection(dir);
        b->col = col;
        return b;
    }
};

// ---------------------------------------------------------------- walker

struct StompCase {
    const char* name;
    // y grows downward, so a positive value puts the player higher up.
    double above;  // how far the player's y is above the walker's
    bool stomp;
};

class WalkerContactTest : public EnemyTest, public ::testing::WithParamInterface<StompCase> {};

// The limit is strict: 11 above is a stomp, 10 is a death. The player starts 20 left of the
// walker, which walks left and meets it in the very first frame.
TEST_P(WalkerContactTest, OnlyALandingMoreThanTenPixelsAboveKillsIt) {
    const StompCase& c = GetParam();
    floor();
    place("Obj_Enemy0", 600, kStand);
    enter();
    oPlayer* p = spawn(600 - 20, kStand - c.above);
    step();
    if (c.stomp) {
        EXPECT_EQ(count<Obj_Enemy0>(), 0);
        EXPECT_EQ(death(), "");
        // Negative is upward.
        EXPECT_LT(p->v, 0) << "bounced";
        EXPECT_EQ(p->state, oPlayer::JUMP);
        // A dying walker uses the same sound and the same 50 pieces of blood as a crushed player,
        // so death() is what tells the two apart.
        EXPECT_EQ(timesPlayed("S_SpikeDeath"), 1);
        EXPECT_EQ(game->count(kindNamed("oBlood")), 50);
    } else {
        EXPECT_EQ(count<Obj_Enemy0>(), 1);
        EXPECT_EQ(death(), "CrushSound");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walkers, WalkerContactTest,
    ::testing::Values(StompCase{"FromHighAbove", 24, true}, StompCase{"ElevenAbove", 11, true},
                      StompCase{"TenAbove", 10, false}, StompCase{"FromTheSide", 0, false}),
    [](const ::testing::TestParamInfo<StompCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AWalkerGivenDirOneWalksRightFromItsFirstFrame) {
    floor();
    place("Obj_Enemy0", 300, kStand);
    // The setting goes to the object placed last, so it must directly follow its place() call and
    // come before the next one.
    settingOnLast("dir", 1LL);
    place("Obj_Enemy0", 900, kStand);
    enter();
    step();
    auto walkers = game->all<Obj_Enemy0>();
    // Listed in the order of placing. Both go 3 pixels in one frame: 300 + 3 and 900 - 3.
    EXPECT_EQ(walkers[0]->x, 303);
    EXPECT_EQ(walkers[0]->imageXscale, 1);
    EXPECT_EQ(walkers[1]->x, 897) << "left without the setting";
    EXPECT_EQ(walkers[1]->imageXscale, -1);
}

TEST_F(EnemyTest, TwoWalkersMeetingTurnBackWithoutOverlapping) {
    floor();
    place("Obj_Enemy0", 300, kStand);
    settingOnLast("dir", 1LL);
    place("Obj_Enemy0", 340, kStand);
    enter();
    auto w = game->all<Obj_Enemy0>();
    // They close in by 6 pixels a frame from 40 apart. The loop stops in the frame of the turn,
    // because one frame later they would no longer be edge to edge.
    for (int i = 0; i < 10 && w[0]->dir == 1; ++i) step();
    EXPECT_EQ(w[0]->dir, -1);
    EXPECT_EQ(w[1]->dir, 1);
    EXPECT_EQ(w[0]->bbox().right, w[1]->bbox().left) << "side by side, not overlapping";
    // Five frames at 3 pixels bring them some 15 pixels back, past the places where they began.
    step(5);
    EXPECT_LT(w[0]->x, 300);
    EXPECT_GT(w[1]->x, 340);
}

TEST_F(EnemyTest, AWalkerTurnsAtAWall) {
    floor();
    place("oBlock", 500, kFloor - 64, 32, 64);
    place("Obj_Enemy0", 460, kStand);
    settingOnLast("dir", 1LL);
    enter();
    Obj_Enemy0* w = game->first<Obj_Enemy0>();
    // Twelve frames at 3 pixels would carry its x to 496 and its box into the wall if it did not
    // turn.
    step(12);
    EXPECT_EQ(w->dir, -1);
    EXPECT_LE(w->bbox().right, 500);
}

// A fall goes pixel by pixel, so even a floor one pixel thin holds however
// fast the walker comes down.
TEST_F(EnemyTest, AFastFallingWalkerLandsOnAOnePixelFloor) {
    place("oBlock", 0, 400, room.width, 1);
    place("Obj_Enemy0", 600, 100);
    enter();
    Obj_Enemy0* w = game->first<Obj_Enemy0>();
    // At 40 pixels or more a frame the drop of 300 takes at most 8 frames, so 10 are enough to
    // land, and a single jump per frame could skip a floor one pixel thin.
    w->vsp = 40;
    step(10);
    ASSERT_TRUE(w->alive());
    EXPECT_GT(w->bbox().bottom, 399) << "standing on it, less than a pixel above";
    EXPECT_LE(w->bbox().bottom, 400);
    EXPECT_EQ(w->vsp, 0);
    step(30);
    EXPECT_LE(w->bbox().bottom, 400) << "and it holds";
}

TEST_F(EnemyTest, AWalkerThatFallsOutOfTheRoomIsRemoved) {
    place("Obj_Enemy0", 600, 100);
    enter();
    int frames = 0;
    // The limit of 400 ends the loop if the walker is never removed; the check below then asks for
    // less than 100.
    while (count<Obj_Enemy0>() > 0 && frames < 400) {
        step();
        ++frames;
    }
    EXPECT_EQ(count<Obj_Enemy0>(), 0);
    EXPECT_LT(frames, 100);
}

// A crate of either size dropped on a walker kills it; one standing on its
// floor at its side turns it back, however tall the crate is.
struct CrateCase {
    const char* name;
    long long type;  // 0 the small crate, 1 the large one
    bool falling;
};

class WalkerCrateTest : public EnemyTest, public ::testing::WithParamInterface<CrateCase> {};

TEST_P(WalkerCrateTest, FallingKillsBesideTurns) {
    const CrateCase& c = GetParam();
    const double size = c.type == 1 ? 64 : 32;
    floor();
    if (c.falling) {
        place("Obj_Enemy0", 600, kStand);
        settingOnLast("movespeed", 0LL);  // waits under the crate
        place("oPushBlock", 600 - size / 2, 100);
        settingOnLast("Type", c.type);
    } else {
        place("oPushBlock", 500, kFloor - size);
        settingOnLast("Type", c.type);
        place("Obj_Enemy0", 470, kStand);
        settingOnLast("dir", 1LL);
    }
    enter();
    Obj_Enemy0* w = game->first<Obj_Enemy0>();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 60 && count<Obj_Enemy0>() > 0; ++i) step();
    if (c.falling) {
        EXPECT_EQ(count<Obj_Enemy0>(), 0);
        EXPECT_EQ(timesPlayed("S_SpikeDeath"), 1);
    } else {
        EXPECT_EQ(count<Obj_Enemy0>(), 1);
        EXPECT_EQ(timesPlayed("S_SpikeDeath"), 0);
        EXPECT_LT(w->x, 470) << "it turned back at the crate";
    }
}

INSTANTIATE_TEST_SUITE_P(Crates, WalkerCrateTest,
                         ::testing::Values(CrateCase{"small_falling", 0, true}, CrateCase{"large_falling", 1, true},
                                           CrateCase{"small_beside", 0, false},
                                           CrateCase{"large_beside", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- patroller

TEST_F(EnemyTest, APatrollersTurnToTheRightCostsAFrameTheTurnBackDoesNot) {
    place("Obj_Enemy1", 600, 200);
    enter();
    Obj_Enemy1* e = game->first<Obj_Enemy1>();
    std::vector<double> xs;
    for (int i = 0; i < 170; ++i) {
        step();
        xs.push_back(e->x);
    }
    EXPECT_EQ(xs[0], 598) << "it starts to the left";
    EXPECT_EQ(xs[77], 600 - 156);
    EXPECT_EQ(xs[78], 600 - 158);
    EXPECT_EQ(xs[79], 600 - 158) << "left and right in the same frame";
    // Read after all 170 frames, when the second trip to the left is under way.
    EXPECT_EQ(e->imageXscale, -1) << "back on the left leg";
    EXPECT_EQ(xs[157], 598);
    EXPECT_EQ(xs[158], 600);
    EXPECT_EQ(xs[159], 598) << "the turn back moves at once";
}

TEST_F(EnemyTest, APatrollerKillsAndCannotBeStomped) {
    floor();
    place("Obj_Enemy1", 600, kStand);
    enter();
    // The same 24 pixels above that stomp a walker.
    spawn(600, kStand - 24);
    step();
    EXPECT_EQ(death(), "CrushSound");
    EXPECT_EQ(count<Obj_Enemy1>(), 1);
}

// ---------------------------------------------------------------- spitter

TEST_F(EnemyTest, ASpitterLobsTwoBulletsAndLooksAngryAroundEachVolley) {
    floor();
    place("Obj_Enemy2", 600, kFloor - 16);
    enter();
    Obj_Enemy2* s = game->first<Obj_Enemy2>();
    // Looking up a missing frame would yield an empty state. The highest one asked for is 29 + 130
    // + 15 = 174, inside the 200 recorded.
    std::map<int, std::string> state;
    int volley = -1;
    for (int f = 0; f < 200; ++f) {
        step();
        state[f] = s->State;
        // Remembers the first volley alone; the later ones are checked through the 130 frames
        // between them.
        if (volley < 0 && count<Obj_Enemy2_Bullet>() > 0) volley = f;
    }
    ASSERT_EQ(volley, 29) << "the first volley in the 30th frame";
    // Angry from frame 14 to frame 43, which is 15 before the volley to 14 after it.
    EXPECT_EQ(state[volley - 16], "Normal");
    EXPECT_EQ(state[volley - 15], "Enfadado");
    EXPECT_EQ(state[volley + 14], "Enfadado");
    EXPECT_EQ(state[volley + 15], "Normal");
    EXPECT_EQ(state[volley + 130 - 15], "Enfadado") << "angry again before the next one";
    EXPECT_EQ(state[volley + 130 + 15], "Normal");
}

TEST_F(EnemyTest, TheSpittersTwoBulletsGoBothWaysAndBurstOnTheFloor) {
    floor();
    place("Obj_Enemy2", 600, kFloor - 16);
    enter();
    // Ends right after the frame of the first volley, so the bullets are fresh.
    step(30);
    auto bullets = game->all<Obj_Enemy2_Bullet>();
    ASSERT_EQ(bullets.size(), 2u);
    for (Obj_Enemy2_Bullet* b : bullets) {
        // Bullets leave 8 right of the spitter's x.
        EXPECT_EQ(b->xstart, 608);
        EXPECT_EQ(b->ystart, kFloor - 16);
        EXPECT_EQ(std::fabs(b->hspeed()), 2);
    }
    EXPECT_EQ(bullets[0]->hspeed(), -bullets[1]->hspeed());
    // Counted after the volley, so that what follows is the dust of the bursts. The 60 frames are
    // fewer than the 130 to the next volley, so no new bullet disturbs the count.
    int dust = game->count(kindNamed("oParticle"));
    step(60);
    EXPECT_EQ(count<Obj_Enemy2_Bullet>(), 0);
    EXPECT_EQ(game->count(kindNamed("oParticle")) - dust, 30) << "15 each";
}

TEST_F(EnemyTest, TheSpittersFaceLooksTowardThePlayer) {
    floor();
    place("Obj_Enemy2", 600, kFloor - 16);
    enter();
    step();
    ASSERT_NE(draw.firstSprite("Spr_Enemy2_Face"), nullptr);
    // The face sits 5 right of the spitter's x when looking left and 10 when looking right.
    EXPECT_EQ(draw.firstSprite("Spr_Enemy2_Face")->x, 605) << "left without a player";
    oPlayer* p = spawn(900);
    step();
    EXPECT_EQ(draw.firstSprite("Spr_Enemy2_Face")->x, 610);
    EXPECT_EQ(draw.firstSprite("Spr_Enemy2_Face")->y, kFloor - 16 + 7);
    p->x = 300;
    // Brings the total to 1 + 1 + 14 = 16 frames. The angry face comes with the 15th, and the
    // other face sprite is drawn from then on.
    step(14);
    ASSERT_NE(draw.firstSprite("Spr_Enemy2_FaceAngry"), nullptr);
    EXPECT_EQ(draw.firstSprite("Spr_Enemy2_FaceAngry")->x, 605);
}

// ---------------------------------------------------------------- crawler

struct StartCase {
    const char* name;
    bool wallAtLeft;
    double direction;
};

TEST_F(EnemyTest, ACrawlerWithAWallAtItsLeftStartsRightOtherwiseLeft) {
    for (const StartCase& c : {StartCase{"wall", true, 0}, StartCase{"open", false, 180}}) {
        // Both cases need a level of their own, so game and room are made anew and replace those
        // from SetUp.
        makeGame();
        room = openRoom("Room_EnemyTest", kScreenWidth, 480);
        floor();
        // The wall spans 400 to 432, and its right edge is 10 left of the crawler's x.
        if (c.wallAtLeft) place("oBlock", 400, kFloor - 64, 32, 64);
        place("Obj_Enemy3", 442, kFloor - 10);
        enter();
        // Checked before any step: the direction is settled by the time the room has been entered.
        EXPECT_EQ(game->first<Obj_Enemy3>()->direction(), c.direction) << c.name;
    }
}

// Around a floating block clockwise, touching it all the way, the image
// turned to each side in turn: 0 on top, 270 down the right side (the
// direction is kept in 0..360), 180 underneath, 90 up the left side.
TEST_F(EnemyTest, ACrawlerCirclesAFloatingBlockClockwiseTurningItsImage) {
    place("oBlock", 400, 200, 96, 64);
    place("Obj_Enemy3", 440, 190);
    enter();
    Obj_Enemy3* c = game->first<Obj_Enemy3>();
    // Overrides the direction chosen at the start, so that the walk begins to the right along the
    // top, which is clockwise.
    c->setDirection(0);
    Entity* block = game->first(kindOf<oParSolid>());
    std::vector<double> sides;
    for (int i = 0; i < 200; ++i) {
        step();
        // The two checks hold it between limits: never inside the block, never more than 3 pixels
        // away, also while rounding a corner.
        ASSERT_FALSE(c->bbox().overlaps(block->bbox())) << "frame " << i;
        ASSERT_LE(c->distanceTo(*block), 3) << "frame " << i;
        // Notes an angle only when it changes, which reduces 200 frames to the sequence of sides.
        if (sides.empty() || sides.back() != c->imageAngle) sides.push_back(c->imageAngle);
    }
    ASSERT_GE(sides.size(), 5u);
    // The fifth entry is 0 again and closes the lap.
    EXPECT_EQ((std::vector<double>(sides.begin(), sides.begin() + 5)),
              (std::vector<double>{0, 270, 180, 90, 0}));
}

TEST_F(EnemyTest, ACrawlerDiesUnderAFallingPushBlockNotBesideOne) {
    floor();
    place("Obj_Enemy3", 600, kFloor - 10);
    place("oPushBlock", 605, kFloor - 32);  // against its side
    enter();
    Obj_Enemy3* c = game->first<Obj_Enemy3>();
    // Without speed it cannot crawl away, so the block beside it and the one dropped later stay in
    // place relative to it.
    c->setSpeed(0);  // it stays where the blocks are
    step(20);
    EXPECT_TRUE(c->alive()) << "a block at its side does nothing";
    // The block at the side goes first, which leaves the falling one as the only possible cause of
    // death.
    game->first<oPushBlock>()->destroy();
    // 16 left of the crawler's x, centred over it as with the walker.
    game->create<oPushBlock>(c->x - 16, 300);
    for (int i = 0; i < 60 && count<Obj_Enemy3>() > 0; ++i) step();
    EXPECT_EQ(count<Obj_Enemy3>(), 0);
}

TEST_F(EnemyTest, ACrawlerKillsAndCannotBeStomped) {
    floor();
    place("Obj_Enemy3", 600, kFloor - 10);
    enter();
    // The crawler reaches 20 above the floor and the player's feet are 16 below its y, so the
    // added 4 sinks the feet 4 pixels into it from above: a landing, not a touch from the side.
    spawn(600, kFloor - 20 - 16 + 4);
    step();
    EXPECT_EQ(death(), "CrushSound");
    EXPECT_EQ(count<Obj_Enemy3>(), 1);
}

// ---------------------------------------------------------------- eyes

struct EyeCase {
    const char* kind;
    // Measured from box to box; at exactly this gap the eye holds its fire.
    double range;
    // Frames between volleys, both ends allowed.
    int reloadMin, reloadMax;
    double bulletSpeed;
    const char* bulletImage;
    // Whether the eye's own image is rotated to its direction or stays at 0 while the pupil alone
    // moves.
    bool turns;
    // The frame of the shared pupil sprite that belongs to this eye.
    int pupil;
};

void PrintTo(const EyeCase& c, std::ostream* os) { *os << c.kind; }

class EyeTest : public EnemyTest, public ::testing::WithParamInterface<EyeCase> {
protected:
    // An eye at the player's height; the player `gap` pixels right of it,
    // box to box.
    void eyeAndPlayer(double gap, bool shielded = false) {
        floor();
        place(GetParam().kind, 400, kStand);
        // A thin wall from 430 to 438 that takes the shots. The eye still fires at the player
        // behind it, and the player lives through a long measurement.
        if (shielded) place("oBlock", 430, kFloor - 64, 8, 64);
        enter();
        Entity* eye = game->first(kindNamed(GetParam().kind));
        // The player's x is its middle, so adding its half width puts its left edge exactly `gap`
        // away from the eye's right edge.
        spawn(eye->bbox().right + gap + kPlayerHalfWidth);
    }
};

TEST_P(EyeTest, ShootsAtItsColoursSpeedOnlyWithinItsRange) {
    const EyeCase& c = GetParam();
    eyeAndPlayer(c.range);
    step(3);
    EXPECT_EQ(count<Obj_BulletTurret>(), 0) << "at exactly its range";
    // One pixel closer is inside the range, and a single frame is enough for the first shot.
    player()->x -= 1;
    step();
    auto bullets = game->all<Obj_BulletTurret>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(timesPlayed("S_OjoShot"), 1);
    // The speed is read after the bullet has had a frame of its own.
    step();
    EXPECT_NEAR(bullets[0]->speed(), c.bulletSpeed, 1e-9);
    EXPECT_NEAR(bullets[0]->direction(), 0, 1e-9);
    EXPECT_EQ(game->assets.info(bullets[0]->sprite).name, c.bulletImage);
}

TEST_P(EyeTest, ReloadsForItsColoursTime) {
    const EyeCase& c = GetParam();
    eyeAndPlayer(50, true);
    std::vector<long long> shots = shotFrames(400);
    ASSERT_GE(shots.size(), 3u);
    std::vector<long long> pauses;
    // Shots up to 3 frames apart belong to one burst, which the red eye fires; what is left are
    // the pauses between volleys.
    for (size_t i = 1; i < shots.size(); ++i)
        if (shots[i] - shots[i - 1] > 3) pauses.push_back(shots[i] - shots[i - 1]);
    // With no pauses the loop below would check nothing and pass.
    ASSERT_FALSE(pauses.empty());
    for (long long pause : pauses) {
        EXPECT_GE(pause, c.reloadMin);
        EXPECT_LE(pause, c.reloadMax);
    }
}

TEST_P(EyeTest, LooksAtThePlayerWithItsPupil) {
    const EyeCase& c = GetParam();
    floor();
    place(c.kind, 400, 300);
    enter();
    Entity* eye = game->first(kindNamed(c.kind));
    spawn(600, 300);
    step();
    double d = eye->direction();
    EXPECT_NEAR(d, std::atan2(0.0, 200.0) * 180 / M_PI + 360 * 0, 30);
    const DrawCommand* pupil = draw.firstSprite("Spr_OjoPupila");
    ASSERT_NE(pupil, nullptr);
    EXPECT_EQ(pupil->frame, c.pupil);
    // The pupil is drawn 5 pixels from the eye's centre along its direction. The sine is
    // subtracted because y grows downward: at 90 degrees the pupil sits 5 above the centre.
    EXPECT_NEAR(pupil->x, eye->x + 5 * std::cos(d * M_PI / 180), 1e-9);
    EXPECT_NEAR(pupil->y, eye->y - 5 * std::sin(d * M_PI / 180), 1e-9);
    EXPECT_EQ(eye->imageAngle, c.turns ? d : 0);
    EXPECT_NE(draw.firstSprite("Spr_OjoBrillo"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Eyes, EyeTest,
    ::testing::Values(EyeCase{"Obj_OjoVerde", 250, 40, 55, 10, "Spr_BulletTurret", false, 0},
                      EyeCase{"Obj_OjoRojo", 270, 45, 55, 8, "Spr_OjoRojoBullet", true, 1},
                      EyeCase{"Obj_OjoAzul", 240, 55, 60, 9, "Spr_OjoAzulBullet", true, 2}),
    [](const ::testing::TestParamInfo<EyeCase>& info) { return std::string(info.param.kind); });

TEST_F(EnemyTest, ARedEyeFiresFiveShotsThreeFramesApartThenWaits) {
    floor();
    place("Obj_OjoRojo", 400, kStand);
    place("oBlock", 430, kFloor - 64, 8, 64);  // takes the shots
    enter();
    spawn(600);
    // Five shots span 4 * 3 = 12 frames and the longest pause is 55. The sixth shot comes 67
    // frames after the first at the latest, within the 80 watched.
    std::vector<long long> shots = shotFrames(80);
    ASSERT_GE(shots.size(), 6u);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(shots[i] - shots[i - 1], 3) << "shot " << i;
    EXPECT_GE(shots[5] - shots[4], 45);
    EXPECT_LE(shots[5] - shots[4], 55);
}

TEST_F(EnemyTest, WithoutAPlayerEyesHoldFireAndBulletsVanish) {
    floor();
    place("Obj_OjoRojo", 400, kStand);
    enter();
    oPlayer* p = spawn(600);
    // Puts at least one bullet in the air, so that there is something to vanish.
    step(2);
    ASSERT_GT(count<Obj_BulletTurret>(), 0);
    p->destroy();
    step();
    EXPECT_EQ(count<Obj_BulletTurret>(), 0);
    // Longer than the longest pause of 55, so the reload runs down to 0 and the eye waits with all
    // five shots ready.
    step(100);
    EXPECT_EQ(count<Obj_BulletTurret>(), 0);
    auto* eye = game->first<Obj_OjoRojo>();
    EXPECT_EQ(eye->reload, 0);
    EXPECT_EQ(eye->ammo, 5);
    spawn(600);
    step();
    EXPECT_EQ(count<Obj_BulletTurret>(), 1) << "it fires at once";
}

TEST_F(EnemyTest, AnEyeBlinksEverySixtyFramesPlusTheBlink) {
    place("Obj_OjoVerde", 400, 200);
    enter();
    // The lid is an entity of its own that comes with the eye; the test never places it.
    Entity* lid = game->first(kindNamed("Obj_OjoParpado"));
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->x, 400);
    std::vector<long long> starts;
    double last = 0;
    for (int f = 0; f < 200; ++f) {
        step();
        // A blink starts where the lid's frame leaves 0, so `last` has to be updated in every
        // frame.
        if (last == 0 && lid->frame > 0) starts.push_back(game->frameNumber());
        last = lid->frame;
    }
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0], 20);
    // 6 / 0.35 = 17.1, rounded up to 18 frames for one blink. The next one starts 60 + 18 = 78
    // frames later, give or take one.
    int blink = (int)std::ceil(6 / 0.35);
    EXPECT_NEAR(starts[1] - starts[0], 60 + blink, 1);
}

// ---------------------------------------------------------------- turret bullets

TEST_F(EnemyTest, ABlueShotBreaksIntoThreeFragmentsOutsideTheWallThatStillKill) {
    floor();
    // The wall reaches from the top of the room to the floor, and the player stands at 590, just
    // left of it, below the point of impact.
    place("oBlock", 600, 0, 32, kFloor);
    enter();
    spawn(590);
    shoot(500, 300, 0, "blue");
    while (count<Obj_BulletTurret>() > 0 && game->frameNumber() < 30) step();
    auto pieces = game->all<Obj_BulletDivisionBlue>();
    ASSERT_EQ(pieces.size(), 3u);
    // A fragment created inside the wall would hit it at once and never fall.
    for (Entity* piece : pieces) EXPECT_FALSE(piece->placeMeeting(piece->x, piece->y, kindOf<oParSolid>()));
    step();
    EXPECT_GE(count<Obj_BulletDivisionBlue>(), 2) << "they fall back";
    for (int i = 0; i < 120 && death().empty(); ++i) step();
    EXPECT_EQ(death(), "CrushSound") << "the one that went straight up lands on the player";
}

TEST_F(EnemyTest, ABulletHittingAWallThrowsDust) {
    floor();
    place("oBlock", 600, 0, 32, kFloor);
    enter();
    // The player stands far from the line of fire but has to exist, since bullets vanish without
    // one.
    spawn(100);
    shoot(500, 300, 0, "green");
    // Taken before the first step, so the difference is the dust of this one impact.
    int dust = game->count(kindNamed("oParticle"));
    step(15);
    EXPECT_EQ(count<Obj_BulletTurret>(), 0);
    EXPECT_EQ(game->count(kindNamed("oParticle")) - dust, 25);
    EXPECT_EQ(count<Obj_BulletDivisionBlue>(), 0) << "only blue shots split";
}

// Solids, saws and lava stop eye shots and blue fragments alike: dust, and
// a blue shot splits.
struct StopperCase {
    const char* name;
    const char* kind;
};

class ShotStopperTest : public EnemyTest, public ::testing::WithParamInterface<StopperCase> {};

TEST_P(ShotStopperTest, EndsShotsAndFragmentsWithDust) {
    const StopperCase& c = GetParam();
    floor();
    place(c.kind, 600, 300);
    enter();
    spawn(100);
    Entity* stopper = game->first(kindNamed(c.kind));
    const Box& box = stopper->bbox();
    // Aims at the middle of the stopper's box, whatever its size or origin.
    shoot(520, (box.top + box.bottom) / 2, 0, "blue");
    int dust = game->count(kindNamed("oParticle"));
    for (int i = 0; i < 20 && count<Obj_BulletTurret>() > 0; ++i) step();
    EXPECT_EQ(count<Obj_BulletTurret>(), 0);
    EXPECT_EQ(game->count(kindNamed("oParticle")) - dust, 25);
    EXPECT_EQ(count<Obj_BulletDivisionBlue>(), 3);
    // Clears the three pieces, so that their own dust does not mix with that of the single
    // fragment tested next.
    for (Obj_BulletDivisionBlue* piece : game->all<Obj_BulletDivisionBlue>()) piece->destroy();
    // A fragment falling onto it ends the same way.
    game->create<Obj_BulletDivisionBlue>((box.left + box.right) / 2, box.top - 12);
    // The count starts again here, because the shot's 25 particles may still be around.
    dust = game->count(kindNamed("oParticle"));
    for (int i = 0; i < 20 && count<Obj_BulletDivisionBlue>() > 0; ++i) step();
    EXPECT_EQ(count<Obj_BulletDivisionBlue>(), 0);
    EXPECT_EQ(game->count(kindNamed("oParticle")) - dust, 25);
}

INSTANTIATE_TEST_SUITE_P(Stoppers, ShotStopperTest,
                         ::testing::Values(StopperCase{"Block", "oBlock"}, StopperCase{"Saw", "Obj_Sierra"},
                                           StopperCase{"Lava", "Obj_Lava"},
                                           StopperCase{"RisingLava", "Obj_LavaUP"}),
                         [](const ::testing::TestParamInfo<StopperCase>& info) {
                             return std::string(info.param.name);
                         });

// Both sides of each contact do their half in the same frame.
TEST_F(EnemyTest, ABulletAndWhatItHitsBothEnd) {
    floor();
    place("Obj_Enemy0", 500, kStand);
    // Keeps the walker in front of the shot aimed at it.
    settingOnLast("movespeed", 0LL);
    place("Obj_Enemy3", 800, kFloor - 10);
    enter();
    spawn(1100);
    shoot(470, kStand, 0, "red");
    shoot(770, kFloor - 10, 0, "green");
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(count<Obj_Enemy0>(), 0);
    EXPECT_EQ(count<Obj_Enemy3>(), 0);
    EXPECT_EQ(count<Obj_BulletTurret>(), 0);
    // One for the walker and one for the crawler.
    EXPECT_EQ(timesPlayed("S_SpikeDeath"), 2);
    shoot(1050, kStand, 0, "green");
    step(6);
    EXPECT_EQ(death(), "CrushSound");
    EXPECT_EQ(count<Obj_BulletTurret>(), 0);
}

TEST_F(EnemyTest, ABulletEndsWhenItLeavesTheViewNotWhenBornOutsideIt) {
    room.width = 900;  // all of it near enough to the view to stay awake
    room.viewWidth = 640;
    room.viewHeight = 480;
    floor();
    enter();
    spawn(300);
    Obj_BulletTurret* inside = shoot(600, 200, 0, "green");
    Obj_BulletTurret* outside = shoot(700, 300, 0, "green");
    // The pointers must not be used once the bullets are gone, while an id can still be looked up
    // and then gives null.
    int insideId = inside->id, outsideId = outside->id;
    step(3);
    EXPECT_NE(game->byId(outsideId), nullptr) << "fired from beyond the view's edge";
    EXPECT_NE(game->byId(insideId), nullptr);
    // At the 8 to 10 pixels a frame of the eye table, the shot from 600 is at 624 to 630 after 3
    // frames, still inside the 640 wide view, and at 664 to 680 after 8, outside it.
    step(5);
    EXPECT_EQ(game->byId(insideId), nullptr) << "gone once it left the view";
    EXPECT_NE(game->byId(outsideId), nullptr);
    // Eighty more frames take the other shot far past the room's right edge at 900, which ends it
    // although it never was in the view.
    step(80);
    EXPECT_EQ(game->byId(outsideId), nullptr) << "and out of the room";
}

}  // namespace
}  // namespace bh
