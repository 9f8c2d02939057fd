// VOVOVIVE, the first boss: the attack rhythm, the laser volley, the hands'
// tracking, slam and rest for each of their lives, stomps against crushes,
// and the end of the fight.
#include "game/enemies/Obj_Boss0.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Obj_PlayerDie.h"
#include "game/core/death.h"
#include "game/enemies/Obj_Boss0_Controller.h"
#include "game/enemies/Obj_Boss0_HandL.h"
#include "game/enemies/Obj_Boss0_HandR.h"
#include "game/enemies/Obj_Boss0_Laser.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloorTop = 256;
constexpr double kStandY = kFloorTop - 16;
constexpr double kBossX = 320, kBossY = 96;

class Boss0Test : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }
    // The arena as the boss room lays it out: a floor, the head on its
    // loop, a hand either side and the player at the left.
    void startFight(double playerX = 48, bool withHands = true) {
        RoomData r = controllerRoom("Room_C1_Lvl10", 640, 384);
        floorOfBlocks(r, kFloorTop);
        r.objects.push_back(placed("Obj_Respawn", playerX, kStandY));
        r.paths.push_back(
            {"Path_Boss0", {{kBossX, kBossY}, {kBossX + 100, kBossY}, {kBossX, kBossY}}, false});
        r.objects.push_back(placed("Obj_Boss0", kBossX, kBossY));
        if (withHands) {
            r.objects.push_back(placed("Obj_Boss0_HandR", kBossX - 80, kBossY + 20));
            r.objects.push_back(placed("Obj_Boss0_HandL", kBossX + 80, kBossY + 20));
        }
        enter(r);
    }
    Obj_Boss0* boss() { return game->first<Obj_Boss0>(); }
    Obj_Boss0_HandR* handR() { return game->first<Obj_Boss0_HandR>(); }
    Obj_Boss0_HandL* handL() { return game->first<Obj_Boss0_HandL>(); }
    int lasers() { return game->count(kindOf<Obj_Boss0_Laser>()); }
    bool attacking() { return (handR() && handR()->Attack) || (handL() && handL()->Attack) || lasers() > 0; }
    // The fight started with the player at x = 200 and the boss choosing
    // nothing; the right hand is sent out and put there at height `handY`
    // (`lying`: its slam ended on the floor), the player just above it.
    Obj_Boss0_HandR* playerAboveHand(double handY, bool lying) {
        startFight(200);
        step();
        boss()->setTimer(Obj_Boss0::kChooseTimer, -1);
        Obj_Boss0_HandR* hand = handR();
        hand->Attack = 1;
        hand->x = 200;
        hand->y = handY;
        if (lying) hand->onTimer(Boss0Hand::kSlamTimer);
        player()->x = 200;
        player()->y = hand->bbox().top - 4;
        return hand;
    }
    // A slammed hand lying on the floor, the player dropping onto it.
    Obj_Boss0_HandR* dropOntoLyingHand() {
        Obj_Boss0_HandR* hand = playerAboveHand(kFloorTop - 17, true);
        player()->v = 3;
        return hand;
    }
};

TEST_F(Boss0Test, TheFirstAttackComesFiftyFramesAfterTheStart) {
    startFight();
    int frames = 0;
    while (!attacking() && frames < 200) step(), ++frames;
    EXPECT_EQ(frames, Obj_Boss0::kFirstAttack);
}

TEST_F(Boss0Test, AVolleyIsEightShotsSevenFramesApartAndTheNextAttackComes67FramesLater) {
    startFight();
    step();
    boss()->setTimer(Obj_Boss0::kChooseTimer, -1);
    boss()->State = "Ataque_Laser";
    // Shots are counted as they leave: the first ones burn the player, and
    // later ones find nobody to aim at and vanish, but each one counts.
    std::vector<long long> shotFrames;
    int seen = 0;
    for (int f = 0; f < 80 && shotFrames.size() < 8; ++f) {
        int bulletsBefore = boss()->Bullets;
        step();
        if (boss()->Bullets < bulletsBefore) shotFrames.push_back(game->frameNumber());
        for (Entity* shot : game->all(kindOf<Obj_Boss0_Laser>()))
            if (shot->id > seen) {
                seen = shot->id;
                EXPECT_NEAR(shot->speed(), 15, 1e-9);
            }
    }
    EXPECT_GT(seen, 0) << "at least the first shot flew";
    ASSERT_EQ(shotFrames.size(), 8u);
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 7) << i;
    EXPECT_EQ(boss()->Bullets, 0);
    // The next attack: a hand sent out or a new volley.
    int frames = 0;
    auto nextAttack = [&] {
        bool hand = handR()->Attack || handL()->Attack;
        bool newShot = false;
        for (Entity* shot : game->all(kindOf<Obj_Boss0_Laser>())) newShot |= shot->id > seen;
        return hand || newShot;
    };
    while (!nextAttack() && frames < 200) step(), ++frames;
    EXPECT_EQ(frames, 67);
}

TEST_F(Boss0Test, ShotsAimAtThePlayerAndNoneFlyWithoutOne) {
    startFight(48);
    step();
    game->create<Obj_Boss0_Laser>(kBossX, kBossY - 50);
    Entity* shot = game->all(kindOf<Obj_Boss0_Laser>()).back();
    double toPlayer = std::atan2(-(kStandY - (kBossY - 50)), 48 - kBossX) * 180 / M_PI;
    EXPECT_NEAR(shot->imageAngle, toPlayer, 1e-6);
    player()->destroy();
    step();
    int before = lasers();
    game->create<Obj_Boss0_Laser>(kBossX, kBossY - 50);
    EXPECT_EQ(lasers(), before) << "removed at once";
}

// A laser through an opening in the walls leaves the room and is removed.
TEST_F(Boss0Test, ShotsThatLeaveTheRoomAreRemoved) {
    startFight(600);
    step();
    boss()->setTimer(Obj_Boss0::kChooseTimer, -1);
    Entity* shot = game->create<Obj_Boss0_Laser>(620, kBossY);
    shot->setDirection(0);  // out through the open right side
    shot->setSpeed(15);
    int id = shot->id;
    step(20);
    EXPECT_EQ(game->byId(id), nullptr);
}

struct LivesCase {
    int lives;
    double trackingSpeed, slamGravity;
    int groundMin, groundMax;
};

class Boss0HandTuning : public Boss0Test, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(Boss0HandTuning, TracksSlamsAndRestsByItsLives) {
    const LivesCase& c = GetParam();
    startFight(48);
    step();
    boss()->setTimer(Obj_Boss0::kChooseTimer, -1);
    Obj_Boss0_HandR* hand = handR();
    hand->Lives = c.lives;
    hand->Attack = 1;
    step(2);
    EXPECT_NEAR(hand->speed(), c.trackingSpeed, 1e-9) << "flying to hover above the player";
    // Hovering: wait until it is there, then slam.
    step(120);
    // It stops once at 51 or above, so it may overshoot by less than a step.
    EXPECT_LE(hand->y, Boss0Hand::kHoverY + 1);
    EXPECT_GT(hand->y, Boss0Hand::kHoverY + 1 - c.trackingSpeed);
    player()->destroy();  // nobody to crush: the slam falls to the floor
    hand->Attack = 1;
    hand->setTimer(Boss0Hand::kReturnTimer, -1);
    hand->onTimer(Boss0Hand::kSlamTimer);
    int rest = hand->timer(Boss0Hand::kReturnTimer);
    EXPECT_GE(rest, c.groundMin);
    EXPECT_LE(rest, c.groundMax);
    EXPECT_EQ(hand->speed(), 0);
    // No player: the hand is called back at once; the fall's gravity shows
    // in the first frame of the fall before that.
    hand->Attack = 0;  // keep it falling for one frame to read the gravity
    double v0 = hand->v;
    hand->onUpdate();
    EXPECT_NEAR(hand->v - v0, c.slamGravity, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Lives, Boss0HandTuning,
                         ::testing::Values(LivesCase{3, 4.6, 1.0, 100, 150}, LivesCase{2, 5.0, 1.2, 80, 130},
                                           LivesCase{1, 5.4, 1.5, 50, 100}),
                         [](const auto& info) { return "lives_" + std::to_string(info.param.lives); });

// A slammed hand lying on the floor with the player dropping onto it.
TEST_F(Boss0Test, LandingOnALyingHandStompsIt) {
    Obj_Boss0_HandR* hand = dropOntoLyingHand();
    audio.played.clear();
    step();
    ASSERT_NE(player(), nullptr) << "the player lives";
    EXPECT_LT(player()->v, 0) << "bounced";
    EXPECT_EQ(player()->state, oPlayer::JUMP);
    EXPECT_EQ(hand->Lives, 2);
    EXPECT_EQ(timesPlayed("S_SpikeDeath"), 1);
    EXPECT_GE(game->count(kindNamed("oBlood")), 50);
    step(2);
    EXPECT_EQ(hand->Attack, 0) << "flies home at once";
    EXPECT_NE(player(), nullptr) << "bouncing off the hand it just stomped does not crush it";
}

TEST_F(Boss0Test, TouchingAHoveringHandCrushesThePlayer) {
    Obj_Boss0_HandR* hand = playerAboveHand(200, false);  // still tracking: not slammed yet
    step();
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(hand->Lives, 3);
    EXPECT_EQ(game->first<Obj_PlayerDie>()->Type, "CrushSound");
}

// The player died while a hand was flying toward it: the hand goes home and
// stays there instead of drifting on at its flying speed.
TEST_F(Boss0Test, AHandCalledBackByADeathStaysHome) {
    startFight(48);
    step();
    boss()->setTimer(Obj_Boss0::kChooseTimer, -1);
    Obj_Boss0_HandR* hand = handR();
    hand->Attack = 1;
    hand->setTimer(Boss0Hand::kSlamTimer, 500);
    step(10);
    ASSERT_GT(hand->speed(), 0);
    player()->destroy();
    step(30);
    EXPECT_EQ(hand->Attack, 0);
    EXPECT_EQ(hand->speed(), 0);
    // Home is where the head was when the frame began.
    EXPECT_NEAR(hand->x, boss()->xprevious - 80, 1e-9);
    EXPECT_NEAR(hand->y, boss()->yprevious + 20, 1e-9);
}

// A death resets nothing of the fight: a stomped life stays lost, the
// player comes back at the respawn marker and the boss attacks again.
TEST_F(Boss0Test, TheFightGoesOnAfterADeathWithLostLivesStillLost) {
    Obj_Boss0_HandR* hand = dropOntoLyingHand();
    step();
    ASSERT_EQ(hand->Lives, 2);
    step(5);
    ASSERT_NE(player(), nullptr);
    CrushDeath(*player());
    int framesToRespawn = 0;
    while (!player() && framesToRespawn < 600) step(), ++framesToRespawn;
    ASSERT_NE(player(), nullptr) << "the player is back";
    EXPECT_EQ(handR()->Lives, 2);
    EXPECT_EQ(handL()->Lives, 3);
    ASSERT_NE(boss(), nullptr);
    int frames = 0;
    while (!attacking() && frames < 400) step(), ++frames;
    EXPECT_TRUE(attacking()) << "the boss attacks again";
}

TEST_F(Boss0Test, WithBothHandsGoneTheDoorAppearsAndTheBossExplodes) {
    startFight();
    step();
    ASSERT_NE(game->first<Obj_Boss0_Controller>(), nullptr);
    handR()->destroy();
    step();
    ASSERT_NE(boss(), nullptr) << "one hand is left";
    handL()->destroy();
    step();
    EXPECT_EQ(boss(), nullptr);
    Entity* door = game->first(kindNamed("Obj_Door"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->x, 592);
    EXPECT_EQ(door->y, 208);
    EXPECT_EQ(game->count(kindNamed("Obj_SmallExplosion")), 2);
    EXPECT_EQ(game->first<Obj_Boss0_Controller>(), nullptr) << "the display is gone";
}

TEST_F(Boss0Test, AMissingHandIsRedrawnSoOnlyTheOtherAttacksComeUp) {
    startFight();
    step();
    handR()->destroy();
    for (int attack = 0; attack < 20; ++attack) {
        boss()->setTimer(Obj_Boss0::kVolleyTimer, -1);
        boss()->onTimer(Obj_Boss0::kChooseTimer);
        if (boss()->AttackType == 0) EXPECT_EQ(boss()->timer(Obj_Boss0::kChooseTimer), 1);
        else EXPECT_NE(boss()->State, "Ataque_ManoDerecha");
        boss()->State = "Neutral";
    }
}

}  // namespace
}  // namespace bh
