// ZORAZADID, the second boss: the tuning of each of its lives, the waves and
// their length, lives won back by killing the player, the hand orb, the
// volley and its gathering orb, the grenade, the end of the fight, a fight
// with nobody to aim at, and the display.
#include "game/enemies/Obj_Boss1_Body.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/maths.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/enemies/Obj_Boss1_Controller.h"
#include "game/enemies/Obj_Boss1_Eye.h"
#include "game/enemies/Obj_Boss1_Grenade.h"
#include "game/enemies/Obj_Boss1_GrenadeParticles.h"
#include "game/enemies/Obj_Boss1_HandL.h"
#include "game/enemies/Obj_Boss1_HandR.h"
#include "game/enemies/Obj_Boss1_Head.h"
#include "game/enemies/Obj_Boss1_MiniMissiles.h"
#include "game/enemies/Obj_Boss1_OrbGrow.h"
#include "game/enemies/Obj_Boss1_OrbLeft.h"
#include "game/enemies/Obj_Boss1_OrbRight.h"
#include "game/enemies/Obj_Boss1_SmallOrb.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloorTop = 272;
constexpr double kStandY = kFloorTop - 16;
constexpr double kBodyX = 320, kBodyY = 128;
constexpr double kHandRX = 232, kHandLX = 408, kHandY = 120;

class Boss1Test : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }
    // The arena as the boss room lays it out: a floor, walls and a ceiling,
    // the machine in the middle with a hand either side, the two orb paths
    // and, when `playerX` is given, the player standing there.
    void startFight(std::optional<double> playerX = 48) {
        RoomData r = controllerRoom("Room_C2_Lvl10", 640, 384);
        floorOfBlocks(r, kFloorTop);
        auto wall = [&](double x, double y, double w, double h) {
            PlacedObject p = placed("oBlock", x, y);
            p.width = w;
            p.height = h;
            r.objects.push_back(p);
        };
        wall(-32, -32, 32, 320);
        wall(640, -32, 32, 320);
        wall(-32, -32, 704, 32);
        if (playerX) r.objects.push_back(placed("Obj_Respawn", *playerX, kStandY));
        r.paths.push_back({"Path_Boss1_OrbRight", {{kHandRX, kHandY}, {kHandRX - 20, 70}, {320, 32}}, false});
        r.paths.push_back({"Path_Boss1_OrbLeft", {{kHandLX, kHandY}, {kHandLX + 20, 70}, {320, 32}}, false});
        r.objects.push_back(placed("Obj_Boss1_Body", kBodyX, kBodyY));
        r.objects.push_back(placed("Obj_Boss1_Head", kBodyX, kBodyY - 40));
        r.objects.push_back(placed("Obj_Boss1_HandR", kHandRX, kHandY));
        r.objects.push_back(placed("Obj_Boss1_HandL", kHandLX, kHandY));
        enter(r);
        step();
    }
    Obj_Boss1_Body* body() { return game->first<Obj_Boss1_Body>(); }
    Obj_Boss1_HandR* handR() { return game->first<Obj_Boss1_HandR>(); }
    Obj_Boss1_HandL* handL() { return game->first<Obj_Boss1_HandL>(); }
    int count(KindId k) { return game->count(k); }
    template <class T> int count() { return game->count(kindOf<T>()); }
    // The body waits for nothing of its own: every attack from here on is
    // started by the test.
    void holdAttacks() {
        body()->setTimer(Obj_Boss1_Body::kAttackTimer, -1);
        body()->CanAttack = 0;
    }
    // Starts a volley as the body's attack draw does.
    void startVolley(int orbs) {
        holdAttacks();
        body()->Bullets = orbs;
        body()->OrbAttack = 1;
        handR()->CanTurn = 0;
        handL()->CanTurn = 0;
    }
    // A hand orb launched by the right hand with the body at `lives`.
    Obj_Boss1_SmallOrb* handOrbAt(int lives) {
        holdAttacks();
        body()->Lives = lives;
        handR()->CanAttack = 1;
        step();
        auto orbs = game->all<Obj_Boss1_SmallOrb>();
        return orbs.empty() ? nullptr : orbs.back();
    }
    // Steps with the body kept from choosing: whatever hands it the next
    // attack is seen and taken back. Returns how often that happened.
    int stepHeld(int frames) {
        int handed = 0;
        for (int f = 0; f < frames; ++f) {
            step();
            if (body() && body()->CanAttack) ++handed, body()->CanAttack = 0;
        }
        return handed;
    }
    // The ids of the missiles seen so far.
    void noteMissiles(std::set<int>& ids) {
        for (Entity* m : game->all(kindOf<Obj_Boss1_MiniMissiles>())) ids.insert(m->id);
    }
    void endTheWave() {
        body()->NumberAttacks = 0;
        body()->CanAttack = 1;
    }
};

// ---------------------------------------------------------------- the tuning of each life

struct LivesCase {
    int lives;
    int volleyOrbs, orbBounces;
    double orbSpeed;
    int fragments;
    int wave;  // attacks in the wave that starts at these lives
};

class Boss1Lives : public Boss1Test, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(Boss1Lives, VolleysOrbsGrenadesAndWavesFollowTheLives) {
    const LivesCase& c = GetParam();
    startFight(std::nullopt);
    Obj_Boss1_SmallOrb* orb = handOrbAt(c.lives);
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->Bounces, c.orbBounces);
    EXPECT_NEAR(orb->speed(), c.orbSpeed, 1e-9);

    auto* grenade = game->create<Obj_Boss1_Grenade>(kBodyX, kBodyY - 40);
    EXPECT_EQ(grenade->Particles, c.fragments);

    // The volley's size: each orb launched takes one from Bullets.
    body()->Lives = c.lives;
    body()->Attack = -1;
    body()->NumberAttacks = 1;
    body()->CanAttack = 1;
    for (int tries = 0; tries < 200 && body()->Attack != Obj_Boss1_Body::kOrbVolley; ++tries) {
        body()->NumberAttacks = 1;
        body()->CanAttack = 1;
        body()->OrbAttack = 0;
        body()->onBeginUpdate();
    }
    ASSERT_EQ(body()->Attack, Obj_Boss1_Body::kOrbVolley);
    EXPECT_EQ(body()->Bullets, c.volleyOrbs);

    // A wave that ends one life above these lives starts a wave of this size.
    holdAttacks();
    body()->Lives = c.lives + 1;
    body()->Killed = 0;
    endTheWave();
    body()->onBeginUpdate();
    EXPECT_EQ(body()->Lives, c.lives);
    EXPECT_EQ(body()->NumberAttacks, c.wave);
    EXPECT_EQ(body()->CanAttack, 1) << "the next wave starts next frame";
}

INSTANTIATE_TEST_SUITE_P(Lives, Boss1Lives,
                         ::testing::Values(LivesCase{8, 4, 6, 8, 24, 2}, LivesCase{7, 6, 7, 8, 26, 2},
                                           LivesCase{6, 8, 9, 8.5, 28, 2}, LivesCase{5, 9, 12, 8.5, 30, 2},
                                           LivesCase{4, 10, 15, 8.5, 35, 2}, LivesCase{3, 11, 18, 9, 40, 3},
                                           LivesCase{2, 13, 20, 9, 45, 3}, LivesCase{1, 14, 22, 9.5, 50, 3}),
                         [](const auto& info) { return "lives_" + std::to_string(info.param.lives); });

// Nobody dies, so no life comes back: five waves of two and three of three.
TEST_F(Boss1Test, WithoutLivesWonBackTheFightIsNineteenAttacksAndEndsInTheDoor) {
    startFight(std::nullopt);
    int attacks = 0, frames = 0;
    std::vector<int> livesAtAttack;
    while (body() && frames < 20000) {
        int before = body()->NumberAttacks;
        int lives = body()->Lives;
        step();
        ++frames;
        if (body() && body()->NumberAttacks == before - 1) ++attacks, livesAtAttack.push_back(lives);
    }
    EXPECT_EQ(body(), nullptr) << "the boss broke apart";
    EXPECT_EQ(attacks, 19);
    EXPECT_EQ(std::count(livesAtAttack.begin(), livesAtAttack.end(), 8), 2);
    EXPECT_EQ(std::count(livesAtAttack.begin(), livesAtAttack.end(), 1), 3);
    EXPECT_EQ(count(kindNamed("Obj_Door")), 1);
}

// A room that forgot the hands (or the head) still sees the fight through:
// the attacks that need them hand the next attack back instead of stalling.
TEST_F(Boss1Test, WithoutHandsOrHeadTheFightStillEnds) {
    startFight(std::nullopt);
    handR()->destroy();
    handL()->destroy();
    game->first<Obj_Boss1_Head>()->destroy();
    int frames = 0;
    while (body() && frames < 20000) step(), ++frames;
    if (body())
        ADD_FAILURE() << "stalled: lives " << body()->Lives << " attacks " << body()->NumberAttacks << " can "
                      << body()->CanAttack << " attack " << body()->Attack << " bullets " << body()->Bullets
                      << " orbAttack " << body()->OrbAttack << " timer0 " << body()->timer(0) << " grow "
                      << count<Obj_Boss1_OrbGrow>() << " orbs " << count<Obj_Boss1_OrbRight>();
    EXPECT_EQ(body(), nullptr);
    EXPECT_EQ(count(kindNamed("Obj_Door")), 1);
}

TEST_F(Boss1Test, TheFirstAttackComesSixtyFramesAfterTheStart) {
    startFight(std::nullopt);
    int frames = 1;
    while (body()->NumberAttacks == Obj_Boss1_Body::kFirstWave && frames < 200) step(), ++frames;
    EXPECT_EQ(frames, 61) << "timer 0 runs on frame 60, the attack is chosen in the next begin update";
}

TEST_F(Boss1Test, TheExhaustPuffsEveryThreeFrames) {
    startFight(std::nullopt);
    KindId puff = kindNamed("Obj_Particle_Boss1");
    std::set<int> puffs;
    for (Entity* e : game->all(puff)) puffs.insert(e->id);
    size_t before = puffs.size();
    for (int f = 0; f < 30; ++f) {
        step();
        for (Entity* e : game->all(puff)) puffs.insert(e->id);
    }
    EXPECT_EQ(puffs.size() - before, 10u);
}

// ---------------------------------------------------------------- kills and lives won back

TEST_F(Boss1Test, ThreeKillsAtSixLivesWinOneBackAndTheDisplayShowsIt) {
    startFight(48);
    holdAttacks();
    body()->Lives = 6;
    for (int kill = 0; kill < 3; ++kill) {
        while (!player()) step();
        Entity* shot = game->create<Obj_Boss1_GrenadeParticles>(player()->x, player()->y);
        shot->setSpeed(0);
        step();
        ASSERT_EQ(player(), nullptr) << "kill " << kill;
        shot->destroy();
    }
    EXPECT_EQ(body()->Killed, 3);
    draw.recording = true;
    step();
    EXPECT_EQ(body()->Lives, 7);
    EXPECT_EQ(body()->Killed, 0);
    std::set<std::string> texts;
    for (const DrawCommand& t : draw.texts()) texts.insert(t.text);
    EXPECT_TRUE(texts.count("ENERGY: 7 / 8"));
    EXPECT_TRUE(texts.count("ZORAZADID"));
    // The bar: grey under all of it, the fill over 87.5 % of it.
    std::vector<DrawCommand> fills;
    for (const DrawCommand& r : draw.drawn(DrawCommand::Kind::Rect))
        if (!r.outline && r.world && r.y == 290) fills.push_back(r);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, (Color{128, 128, 128}));
    EXPECT_DOUBLE_EQ(fills[0].x, 320 - 140);
    EXPECT_DOUBLE_EQ(fills[0].y, 290);
    EXPECT_DOUBLE_EQ(fills[0].x2, 320 + 140);
    EXPECT_DOUBLE_EQ(fills[0].y2, 310);
    EXPECT_DOUBLE_EQ((fills[1].x2 - fills[1].x) / 280, 0.875);
    EXPECT_EQ(fills[1].color, Obj_Boss1_Controller::fillColour(87.5));
}

TEST_F(Boss1Test, KillsAtFullLivesWaitForTheNextLossAndLivesNeverPassEight) {
    startFight(std::nullopt);
    holdAttacks();
    body()->Killed = 4;
    step();
    EXPECT_EQ(body()->Lives, 8);
    EXPECT_EQ(body()->Killed, 4) << "kept";
    endTheWave();
    step();
    EXPECT_EQ(body()->Lives, 7);
    holdAttacks();
    step();
    EXPECT_EQ(body()->Lives, 8) << "won back at once";
    EXPECT_EQ(body()->Killed, 0);
}

TEST_F(Boss1Test, TheEnergyBarRunsFromRedWhenEmptyToGreenWhenFull) {
    EXPECT_EQ(Obj_Boss1_Controller::fillColour(0), (Color{255, 0, 0}));
    EXPECT_EQ(Obj_Boss1_Controller::fillColour(100), (Color{0, 128, 0}));
    EXPECT_EQ(Obj_Boss1_Controller::fillColour(50), (Color{128, 64, 0}));
    EXPECT_DOUBLE_EQ(Obj_Boss1_Controller::energyOf(7), 87.5);
}

// A grenade's fountain can put many fragments on the player in one frame.
TEST_F(Boss1Test, ManyShotsOnThePlayerInOneFrameKillItOnceAndCountOneKill) {
    startFight(200);
    holdAttacks();
    ASSERT_NE(player(), nullptr);
    double px = player()->x, py = player()->y;
    for (int i = 0; i < 12; ++i) {
        auto* f = game->create<Obj_Boss1_GrenadeParticles>(px, py);
        f->setSpeed(0);
    }
    game->create<Obj_Boss1_SmallOrb>(px, py)->setSpeed(0);
    int bloodBefore = count(kindNamed("oBlood"));
    step();
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(count<Obj_PlayerDie>(), 1);
    EXPECT_EQ(game->first<Obj_PlayerDie>()->Type, "CrushSound");
    EXPECT_EQ(body()->Killed, 1);
    EXPECT_EQ(count(kindNamed("oBlood")) - bloodBefore, 40) << "a boss's shot spills less blood than a trap";
}

TEST_F(Boss1Test, TheMachineItselfIsHarmless) {
    startFight(200);
    holdAttacks();
    for (Entity* part : {static_cast<Entity*>(body()), game->first(kindOf<Obj_Boss1_Head>()),
                         game->first(kindOf<Obj_Boss1_Eye>()), static_cast<Entity*>(handR())}) {
        ASSERT_NE(player(), nullptr);
        player()->x = part->x;
        player()->y = part->y;
        player()->v = 0;
        step();
        EXPECT_NE(player(), nullptr) << part->kindName();
    }
}

// ---------------------------------------------------------------- the attacks

TEST_F(Boss1Test, AHandOrbAtOneLifeBouncesTwentyTwoTimesAndGoesAtTheNextSolid) {
    startFight(std::nullopt);
    Obj_Boss1_SmallOrb* orb = handOrbAt(1);
    ASSERT_NE(orb, nullptr);
    int id = orb->id;
    orb->setDirection(33);  // a steep slant that meets walls, floor and ceiling
    int bounces = 0, frames = 0;
    while (game->byId(id) && frames < 5000) {
        int before = orb->Bounces;
        stepHeld(1);
        ++frames;
        if (!game->byId(id)) break;
        if (orb->Bounces == before - 1) ++bounces;
        if (orb->Bounces < before - 1) ADD_FAILURE() << "two bounces in one frame at " << orb->x << "," << orb->y;
        EXPECT_NEAR(orb->speed(), 9.5, 1e-9);
        EXPECT_GE(orb->x, -8);
        EXPECT_LE(orb->x, 648);
        EXPECT_GE(orb->y, -8);
        EXPECT_LE(orb->y, kFloorTop + 8);
    }
    EXPECT_EQ(bounces, 22);
    EXPECT_EQ(game->byId(id), nullptr) << "gone at the 23rd solid";
}

TEST_F(Boss1Test, AHandOrbIsAimedAtThePlayerAndTheNextAttackComes45FramesLater) {
    startFight(48);
    holdAttacks();
    handR()->CanAttack = 1;
    step();
    auto orbs = game->all<Obj_Boss1_SmallOrb>();
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_NEAR(orbs[0]->direction(), pointDirection(kHandRX, kHandY, player()->xprevious, player()->yprevious),
                1e-6);
    int frames = 0;
    while (!body()->CanAttack && frames < 100) step(), ++frames;
    EXPECT_EQ(frames + 1, Boss1Hand::kNextAttackAfterOrb);
}

TEST_F(Boss1Test, AVolleyOfFourGathersIntoAnOrbAtTwoAndAHalfThatFiresFourMissiles25FramesApart) {
    startFight(std::nullopt);
    startVolley(4);
    double biggest = 0;
    std::vector<long long> missileFrames;
    std::set<int> missiles;
    long long lastOrbLeft = -1;
    for (int f = 0; f < 400; ++f) {
        int bulletsBefore = body()->Bullets;
        step();
        if (body()->Bullets < bulletsBefore) lastOrbLeft = game->frameNumber();
        if (auto* grow = game->first<Obj_Boss1_OrbGrow>()) biggest = std::max(biggest, double(grow->imageXscale));
        size_t before = missiles.size();
        noteMissiles(missiles);
        if (missiles.size() > before) missileFrames.push_back(game->frameNumber());
        if (body()->CanAttack) break;
    }
    EXPECT_DOUBLE_EQ(biggest, 2.5);
    ASSERT_EQ(missileFrames.size(), 4u);
    // 30 frames from the first begin update that finds the volley launched
    EXPECT_GE(missileFrames[0] - lastOrbLeft, 30);
    EXPECT_LE(missileFrames[0] - lastOrbLeft, 36);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(missileFrames[i] - missileFrames[i - 1], 25);
    EXPECT_EQ(body()->CanAttack, 1) << "the next attack, 90 frames after the last missile";
    EXPECT_EQ(handR()->CanTurn, 1) << "the hands aim again";
}

TEST_F(Boss1Test, DuringAVolleyTheHandsPointAtFixedAngles) {
    startFight(48);
    holdAttacks();
    for (int tries = 0; tries < 200 && body()->Attack != Obj_Boss1_Body::kOrbVolley; ++tries) {
        body()->NumberAttacks = 1;
        body()->CanAttack = 1;
        body()->onBeginUpdate();
    }
    ASSERT_EQ(body()->Attack, Obj_Boss1_Body::kOrbVolley);
    step(3);
    EXPECT_NEAR(handR()->imageAngle, 140, 1e-9);
    EXPECT_NEAR(handL()->imageAngle, 40, 1e-9);
}

// An orb still on its way when the gathering orb has fired all it holds is
// waited for: it is fired too, and the volley hands the body one attack.
TEST_F(Boss1Test, AVolleyOrbStillOnItsWayIsWaitedForAndTheVolleyEndsOnce) {
    startFight(std::nullopt);
    holdAttacks();
    auto* grow = game->create<Obj_Boss1_OrbGrow>(320, 32);
    grow->Prepare = 0;
    grow->Shoot = 1;
    game->create<Obj_Boss1_OrbRight>(kHandRX, kHandY);  // about twenty frames from arriving
    std::set<int> missiles;
    int handedBack = 0;
    for (int f = 0; f < 400; ++f) {
        handedBack += stepHeld(1);
        noteMissiles(missiles);
        if (f == 5) {
            ASSERT_NE(game->first<Obj_Boss1_OrbGrow>(), nullptr);
            EXPECT_FALSE(game->first<Obj_Boss1_OrbGrow>()->finished()) << "waiting, still to be seen";
            EXPECT_EQ(game->first<Obj_Boss1_OrbGrow>()->imageAlpha, 1);
        }
    }
    EXPECT_EQ(missiles.size(), 2u) << "the orb it held and the one that came later";
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(count<Obj_Boss1_OrbGrow>(), 0);
}

TEST_F(Boss1Test, AnOrbArrivingAfterTheLastMissileMakesNothing) {
    startFight(std::nullopt);
    holdAttacks();
    auto* grow = game->create<Obj_Boss1_OrbGrow>(320, 32);
    grow->Prepare = 0;
    grow->Shoot = 1;
    step();
    ASSERT_TRUE(grow->finished());
    EXPECT_EQ(grow->imageAlpha, 0);
    std::set<int> missiles;
    noteMissiles(missiles);
    game->create<Obj_Boss1_OrbLeft>(kHandLX, kHandY);
    int handedBack = 0;
    for (int f = 0; f < 60; ++f) {
        handedBack += stepHeld(1);
        noteMissiles(missiles);
        if (game->first<Obj_Boss1_OrbGrow>()) { EXPECT_EQ(game->first<Obj_Boss1_OrbGrow>()->Orbs, 0); }
    }
    EXPECT_EQ(count<Obj_Boss1_OrbLeft>(), 0) << "it arrived";
    handedBack += stepHeld(60);
    noteMissiles(missiles);
    EXPECT_EQ(count<Obj_Boss1_OrbGrow>(), 0);
    EXPECT_EQ(missiles.size(), 1u) << "only the one fired before it came";
    EXPECT_EQ(handedBack, 1);
}

TEST_F(Boss1Test, AMissileTurnsTowardThePlayerByAtMostItsTurnAndLives120Frames) {
    startFight(48);
    holdAttacks();
    auto* m = game->create<Obj_Boss1_MiniMissiles>(320, 60);
    int id = m->id;
    m->setDirection(0);  // away from the player, so it has to turn
    double dir = 0;
    for (int f = 0; f < 10; ++f) {
        step();
        ASSERT_NE(game->byId(id), nullptr);
        EXPECT_LE(std::fabs(cycle(m->direction() - dir, -180, 180)), 3.8 + 1e-9);
        EXPECT_NEAR(m->speed(), 7.8, 1e-9);
        dir = m->direction();
    }
    auto* free = game->create<Obj_Boss1_MiniMissiles>(320, 20);
    free->setDirection(90);
    free->setSpeed(0.1);  // it would never reach a solid
    int freeId = free->id;
    player()->destroy();
    step(121);
    EXPECT_EQ(game->byId(freeId), nullptr);
}

TEST_F(Boss1Test, AGrenadeOffAWallKeepsHalfItsSpeedAndStillBurstsOnTime) {
    startFight(std::nullopt);
    holdAttacks();
    body()->Lives = 3;
    auto* g = game->create<Obj_Boss1_Grenade>(612, 200);
    g->setHspeed(5);
    g->setVspeed(-1);
    int id = g->id;
    int fuse = g->timer(Obj_Boss1_Grenade::kFuseTimer);
    ASSERT_GE(fuse, 20);
    ASSERT_LE(fuse, 25);
    double before = g->speed();
    bool bounced = false;
    int frames = 0;
    while (game->byId(id) && frames < 100) {
        double speedBefore = g->speed();
        double vBefore = g->vspeed();
        step();
        ++frames;
        if (!game->byId(id)) break;
        if (!bounced && g->hspeed() < 0) {
            bounced = true;
            // gravity came first this frame, then the wall halved the speed
            double h = 5, v = vBefore + 0.2;
            EXPECT_NEAR(g->speed(), std::hypot(h, v) * 0.5, 1e-9) << speedBefore;
        }
    }
    EXPECT_TRUE(bounced) << before;
    EXPECT_EQ(frames, fuse);
    EXPECT_EQ(count<Obj_Boss1_GrenadeParticles>(), 40);
    EXPECT_EQ(body()->timer(Obj_Boss1_Body::kAttackTimer), 90);
    for (Entity* f : game->all(kindOf<Obj_Boss1_GrenadeParticles>()))
        EXPECT_LT(f->y, f->yprevious + 0.14) << "thrown upward, one frame of gravity on it";
}

// ---------------------------------------------------------------- the end of the fight

TEST_F(Boss1Test, TheLastLifeLostBreaksTheMachineIntoPiecesAndTheDoorAppearsInOneUpdate) {
    startFight(200);
    holdAttacks();
    // Shots of every kind still flying, a grenade about to burst.
    game->create<Obj_Boss1_SmallOrb>(100, 100);
    game->create<Obj_Boss1_MiniMissiles>(500, 60);
    game->create<Obj_Boss1_GrenadeParticles>(400, 200);
    game->create<Obj_Boss1_OrbRight>(kHandRX, kHandY);
    game->create<Obj_Boss1_OrbGrow>(320, 32);
    auto* g = game->create<Obj_Boss1_Grenade>(320, 88);
    g->setTimer(Obj_Boss1_Grenade::kFuseTimer, 1);
    body()->Lives = 1;
    endTheWave();
    step();
    EXPECT_EQ(body(), nullptr);
    for (const char* gone :
         {"Obj_Boss1_Head", "Obj_Boss1_Eye", "Obj_Boss1_HandR", "Obj_Boss1_HandL", "Obj_Boss1_Controller",
          "Obj_Boss1_SmallOrb", "Obj_Boss1_MiniMissiles", "Obj_Boss1_GrenadeParticles", "Obj_Boss1_OrbRight",
          "Obj_Boss1_OrbGrow", "Obj_Boss1_Grenade"})
        EXPECT_EQ(count(kindNamed(gone)), 0) << gone;
    EXPECT_EQ(count(kindNamed("Obj_Boss1_Part0")), 1);
    EXPECT_EQ(count(kindNamed("Obj_Boss1_Part1")), 2);
    EXPECT_EQ(count(kindNamed("Obj_Boss1_Part2")), 1);
    Entity* door = game->first(kindNamed("Obj_Door"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->x, 592);
    EXPECT_EQ(door->y, 224);
    Entity* smoke = game->first(kindNamed("Obj_SmallExplosion"));
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->xstart, 608);
    EXPECT_EQ(smoke->ystart, 240);
    EXPECT_EQ(timesPlayed("S_Boss1_Break"), 1);
    EXPECT_EQ(timesPlayed("S_Boss1_Grenade"), 0) << "the grenade went with the body instead of bursting";
    // The pieces fall, fade and are gone.
    step(120);
    EXPECT_EQ(count(kindNamed("Obj_Boss1_Part2")), 0);
    EXPECT_NE(player(), nullptr) << "nothing of the fight hurt the player";
}

// ---------------------------------------------------------------- the head, eye and hands

TEST_F(Boss1Test, TheHeadBobsTwoPixelsEveryFifteenFramesAfterThirty) {
    startFight(std::nullopt);
    auto* head = game->first<Obj_Boss1_Head>();
    std::vector<double> ys;
    for (int f = 0; f < 70; ++f) {
        ys.push_back(head->y - (body()->y - 40));
        step();
    }
    // ys[f] is after f + 1 frames of the room.
    EXPECT_EQ(ys[28], 0);
    EXPECT_EQ(ys[29], 2) << "from frame 30";
    EXPECT_EQ(ys[43], 2);
    EXPECT_EQ(ys[44], 0) << "15 frames later";
    EXPECT_EQ(ys[59], 2);
}

TEST_F(Boss1Test, TheEyeAndHandsFollowThePlayerAndKeepTheirDirectionWithoutOne) {
    startFight(100);
    holdAttacks();
    step();
    auto* eye = game->first<Obj_Boss1_Eye>();
    auto* head = game->first<Obj_Boss1_Head>();
    EXPECT_EQ(eye->x, head->x);
    EXPECT_EQ(eye->y, head->y);
    double towardPlayer = pointDirection(eye->x, eye->y, player()->x, player()->y);
    EXPECT_NEAR(eye->imageAngle, towardPlayer, 2);
    EXPECT_NEAR(handL()->imageAngle, pointDirection(kHandLX, kHandY, player()->x, player()->y), 1e-9);
    double eyeAngle = eye->imageAngle, handAngle = handL()->imageAngle;
    player()->destroy();
    step(20);
    EXPECT_EQ(eye->imageAngle, eyeAngle);
    EXPECT_EQ(handL()->imageAngle, handAngle);
}

// With nobody to aim at, shots fly straight: the orb the way its hand
// points, a missile straight on without turning.
TEST_F(Boss1Test, WithNoPlayerShotsFlyStraight) {
    startFight(std::nullopt);
    holdAttacks();
    handL()->aimAt(-30);
    handL()->CanAttack = 1;
    step();
    auto* orb = game->first<Obj_Boss1_SmallOrb>();
    ASSERT_NE(orb, nullptr);
    EXPECT_NEAR(orb->direction(), 330, 1e-9);
    auto* m = game->create<Obj_Boss1_MiniMissiles>(320, 40);
    double dir = m->direction();
    double x0 = m->x, y0 = m->y;
    step(5);
    EXPECT_NEAR(m->direction(), dir, 1e-9);
    EXPECT_NEAR(std::hypot(m->x - x0, m->y - y0), 5 * 7.8, 1e-6);
}

// ---------------------------------------------------------------- the room

TEST_F(Boss1Test, TheArenaHoldsTheMachineItsPathsAndTheDisplayIsInView) {
    RoomData r;
    std::string error;
    ASSERT_TRUE(loadGameRoom("Room_C2_Lvl10", r, error)) << error;
    enter(r);
    step();
    ASSERT_NE(body(), nullptr);
    for (const char* path : {"Path_Boss1_OrbRight", "Path_Boss1_OrbLeft"}) {
        const PathData* p = game->path(path);
        ASSERT_NE(p, nullptr) << path;
        EXPECT_EQ(p->points.back().first, game->first(kindOf<Obj_Boss1_Head>())->x) << "ends above the head";
    }
    EXPECT_LE(game->room().view.y, 270);
    EXPECT_GE(game->room().view.y + game->room().view.h, 310);
    // The door's place stands on firm ground.
    EXPECT_TRUE(game->atPoint(608, 272 + 1, kindNamed("oParSolid")));
    EXPECT_FALSE(game->atPoint(608, 272 - 1, kindNamed("oParSolid")));
    EXPECT_EQ(game->first(kindNamed("Obj_Controller"))->kindName(), "Obj_Controller");
}

TEST_F(Boss1Test, TheTraceShowsTheFightsVariables) {
    startFight(std::nullopt);
    holdAttacks();
    game->create<Obj_Boss1_SmallOrb>(100, 100);
    game->create<Obj_Boss1_OrbGrow>(320, 32);
    game->create<Obj_Boss1_Grenade>(320, 88);
    std::ostringstream trace;
    game->setTrace({&trace, {}, false});
    step();
    nlohmann::json frame = nlohmann::json::parse(trace.str());
    std::map<std::string, nlohmann::json> fields;
    for (const auto& e : frame["entities"]) fields.emplace(e["kind"].get<std::string>(), e["fields"]);
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"Obj_Boss1_Body",
         {"Lives", "NumberAttacks", "CanAttack", "Attack", "SelectHand", "Bullets", "OrbAttack", "Killed", "Destroy"}},
        {"Obj_Boss1_Head", {"OscileY"}},
        {"Obj_Boss1_HandR", {"CanAttack", "CanTurn"}},
        {"Obj_Boss1_HandL", {"CanAttack", "CanTurn"}},
        {"Obj_Boss1_SmallOrb", {"Bounces", "Speed"}},
        {"Obj_Boss1_OrbGrow", {"Orbs", "Prepare", "Shoot"}},
        {"Obj_Boss1_Grenade", {"Particles"}},
    };
    for (const auto& [kind, names] : expected) {
        ASSERT_TRUE(fields.count(kind)) << kind;
        for (const char* name : names) EXPECT_TRUE(fields[kind].contains(name)) << kind << "." << name;
    }
}

}  // namespace
}  // namespace bh
