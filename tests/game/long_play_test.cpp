// Long play costs what short play costs: nothing piles up in a level however
// long it is played, and a room that places too many players still plays.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/diagnostics.h"
#include "engine/kinds.h"
#include "game/core/Obj_PlayerDie.h"
#include "play_scripts.h"
#include "scenario.h"

namespace bh {
namespace {

class LongPlayTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }
};

// The short-lived pictures that end by themselves within seconds.
constexpr const char* kParticleKinds[] = {
    "oParticle",          "oBlood",
    "oStarsBanderin",     "Obj_ParticleBox",
    "Obj_ParticleSierra", "Obj_Particle_Boss1",
    "Obj_CoinParticle",   "Obj_Particle_DienteLeon",
    "Obj_ParticleDust",   "Obj_LeafParticle",
    "Obj_WaterParticle",  "Obj_RiachueloWaterParticle",
};

bool isParticle(const Entity& e) {
    for (const char* name : kParticleKinds)
        if (Kinds::registry().isA(e.kind, Kinds::registry().find(name))) return true;
    return false;
}

struct Census {
    int particles = 0, suspendedParticles = 0, deathEntities = 0, others = 0;
};

Census census(Game& game) {
    Census c;
    for (Entity* e : game.all(kAnyKind, true)) {
        if (isParticle(*e)) {
            ++c.particles;
            if (e->suspended()) ++c.suspendedParticles;
        } else if (e->kind == kindOf<Obj_PlayerDie>()) {
            ++c.deathEntities;
        } else {
            ++c.others;
        }
    }
    return c;
}

// A restless player runs back and forth through the test level, jumps,
// dies and restarts. Particles end wherever they drift (the suspension never
// freezes one), every death leaves its one resting death entity, and nothing
// else grows.
TEST_F(LongPlayTest, EntityCountsStayBoundedOverALongRandomRun) {
    constexpr long long kFrames = 12000, kLookEvery = 200;
    // Leaves, drops and brook water near the view, blood of the latest death:
    // about 50 at a time; leaves frozen far away used to add a hundred more.
    constexpr int kMostParticles = 120;
    constexpr int kMoreOthersAllowed = 5;  // a checkpoint flag, a respawn marker, a fade block
    enter("Room_Test_Level");
    ScriptFeeder feeder(randomPlayScript(7, kFrames));
    const Census start = census(*game);
    int mostParticles = 0, mostOthers = 0;
    for (long long f = 0; f < kFrames; ++f) {
        feeder.feed(game->frameNumber(), game->input);
        game->step();
        if (f % kLookEvery) continue;
        const Census now = census(*game);
        ASSERT_EQ(now.suspendedParticles, 0) << "frame " << f;
        mostParticles = std::max(mostParticles, now.particles);
        mostOthers = std::max(mostOthers, now.others);
    }
    const Census end = census(*game);
    const int deaths = (int)globals(*game).Deaths;
    EXPECT_GT(deaths, 5) << "the run must die now and then to show anything";
    EXPECT_EQ(end.deathEntities, deaths) << "one death entity stays per death";
    for (Entity* e : game->all(kindOf<Obj_PlayerDie>(), true))
        EXPECT_TRUE(e->timer(0) > 0 || e->resting()) << "a death entity that respawned the player rests";
    EXPECT_LE(mostParticles, kMostParticles);
    EXPECT_LE(mostOthers, start.others + kMoreOthersAllowed);
}

// Every part of the game expects one player: a room that places many keeps
// the first, removes the others as they are made and says so once.
TEST_F(LongPlayTest, ARoomWithAThousandPlayersPlaysWithTheFirst) {
    room = controllerRoom("Room_C1_Lvl1", 4000, 1000);
    floorOfBlocks(room, 608);
    for (int i = 0; i < 1000; ++i) place("oPlayer", 100 + (i % 300) * 12, 592);
    DiagCapture capture;
    enter();
    step(60);
    const std::string said = capture.log();
    ASSERT_EQ(game->count(kindOf<oPlayer>()), 1);
    EXPECT_EQ(player()->xstart, 100) << "the first placed one";
    const std::string message = "room Room_C1_Lvl1: more than one oPlayer placed; only the first plays";
    EXPECT_NE(said.find(message), std::string::npos) << said;
    EXPECT_EQ(said.find(message), said.rfind(message)) << "said once";
    EXPECT_TRUE(player()->onGround);
}

}  // namespace
}  // namespace bh
