// Particles, emitters, the brook and the title clouds: how long particles
// live, how they bounce off walls, when emitters emit, where brook water runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/diagnostics.h"
#include "scenario.h"

namespace bh {
namespace {

class ParticlesTest : public ScenarioTest {
protected:
    bool usesSaveFolder() const override { return false; }  // nothing here reads or writes a save
    void SetUp() override {
        // The base fixture is set up first, because makeGame builds on it. Each test then starts
        // with a game but no room entered.
        ScenarioTest::SetUp();
        makeGame();
    }
    Entity* make(const char* kind, double x, double y) {
        Entity* e = game->createByName(kind, x, y);
        // An ASSERT can't be used in a function that returns a value, so a failed creation is
        // reported here and null is still passed on to the caller.
        EXPECT_NE(e, nullptr) << kind;
        return e;
    }
    // Ids of the entities of `kind` not yet in `seen`; adds them to it.
    std::vector<int> newOnes(const char* kind, std::set<int>& seen) {
        std::vector<int> fresh;
        // Works with ids because a particle may end while the test runs. insert reports true the
        // first time an id is seen, so a particle that lives for many frames is counted once.
        for (Entity* e : game->all(kindNamed(kind)))
            if (seen.insert(e->id).second) fresh.push_back(e->id);
        return fresh;
    }
};

// ---------------------------------------------------------------- lifetimes

// The frame a particle made before frame 1 ends on: its timer, then as many
// fade steps as it takes to fall below the threshold.
struct Lifetime {
    const char* kind;
    // Both ends are inclusive. The timer is drawn at random for most kinds, so a range is given
    // instead of one frame.
    int firstEnd, lastEnd;
};
// The first fade step falls on the frame the timer runs out, so n steps add n - 1 frames. For
// oBlood, 8 steps of 0.1 take the opacity from 1 to 0.2, the first value below 0.25. With a timer
// of 15 to 22 it ends on frame 22 to 29. Kinds that fade from the start have no timer to add: 20
// steps of 0.052 make 1.04, which uses up the full opacity.
const Lifetime kLifetimes[] = {
    {"oBlood", 15 + 7, 22 + 7},  // 0.1 a frame, below 0.25: 8 steps
    {"oStarsBanderin", 25 + 7, 30 + 7},
    {"Obj_ParticleBox", 75 + 8, 85 + 8},  // below 0.2: 9 steps
    {"Obj_ParticleSierra", 60 + 8, 75 + 8},
    {"Obj_Particle_Boss1", 15 + 7, 20 + 7},
    {"Obj_CoinParticle", 20, 20},              // 0.052 a frame from the start, to 0
    {"Obj_Particle_DienteLeon", 50, 50},       // 0.02 a frame from the start, to 0
    {"Obj_ParticleDust", 400 + 99, 430 + 99},  // 0.01 a frame, below 0.001: 100 steps
    {"Obj_LeafParticle", 250 + 26, 300 + 26},  // 0.03 a frame, below 0.2: 27 steps
    {"Obj_WaterParticle", 1 + 8, 5 + 8},       // 0.1 a frame, below 0.2: 9 steps
};

TEST_F(ParticlesTest, EachKindFadesOutWithinItsLifetime) {
    // Large and without walls, with the particles made in the middle, so that fading is what ends
    // them and not a collision or the edge of the room.
    enter(openRoom("Room_Open", 4000, 4000));
    for (const Lifetime& c : kLifetimes) {
        // Several samples of each kind, since one draw of the timer could hide a value outside the
        // range.
        for (int sample = 0; sample < 10; ++sample) {
            Entity* p = make(c.kind, 2000, 2000);
            ASSERT_NE(p, nullptr);
            const int id = p->id;
            int frame = 0;
            double alpha = 1;
            // The particle is looked up by id before each step, because its pointer is no longer
            // valid once it has ended. When the lookup fails, frame holds the number of steps it
            // lived.
            while (Entity* alive = game->byId(id)) {
                ASSERT_LE(alive->imageAlpha, alpha) << c.kind << ": opacity never rises";
                alpha = alive->imageAlpha;
                // Stops a particle that never fades from hanging the test. The longest lifetime in
                // the table is 430 + 99 = 529 frames, well below the limit.
                ASSERT_LT(frame, 1000) << c.kind << " never ends";
                step();
                ++frame;
            }
            EXPECT_GE(frame, c.firstEnd) << c.kind;
            EXPECT_LE(frame, c.lastEnd) << c.kind;
        }
    }
}

TEST_F(ParticlesTest, FanThrowsTwoThirdsUpward) {
    enter(openRoom("Room_Open"));
    // With 900 throws the share has a standard deviation of about 0.016, so the tolerance of 0.05
    // is roughly three of them: between 555 and 645 throws may go up.
    int up = 0, total = 900;
    for (int i = 0; i < total; ++i) {
        Entity* p = make("oBlood", 1000, 1000);
        // y grows downward, so a negative vertical speed is a throw upward. It is read before any
        // step, while the launch speed is still untouched.
        if (p->vspeed() < 0) ++up;
        EXPECT_GE(p->speed(), 3);
        EXPECT_LE(p->speed(), 8);
        p->destroy();
    }
    EXPECT_NEAR((double)up / total, 2.0 / 3, 0.05);
}

TEST_F(ParticlesTest, WaterDropPointsWhereItFliesAndEndsBelowTheRoom) {
    enter(openRoom("Room_Open", 400, 300));
    // The room is 300 high and the line lies at 315, so at 314 the drop starts one pixel short of
    // it. It must survive the first step and be gone after the second.
    Entity* drop = make("Obj_WaterParticle", 200, 300 + 14);  // just above the cut-off line
    // Straight down. Directions are in degrees counter-clockwise from the right, so 270 points to
    // the bottom of the screen.
    drop->setDirection(270);
    const int id = drop->id;
    step();
    EXPECT_NE(game->byId(id), nullptr);
    step();
    EXPECT_EQ(game->byId(id), nullptr) << "past 15 pixels below the room it ends";

    drop = make("Obj_WaterParticle", 200, 100);
    // Up and to the right, so that the fall has something to bend: after one step the direction
    // must have dropped below 45, with the picture turned to match.
    drop->setDirection(45);
    step();
    EXPECT_NEAR(drop->imageAngle, drop->direction(), 1e-9);
    EXPECT_LT(drop->direction(), 45) << "falling bends the flight down";
}

// ---------------------------------------------------------------- wall bounces

// A wall block is 32 pixels square with its corner at its position. Each
// case throws a particle, unrotated, at a block from 8 pixels away.
struct BounceCase {
    const char* wall;
    // The start lies level with the middle of the block and 8 pixels from the face it will hit, so
    // a speed of 8 closes the gap in a single frame.
    double blockX, blockY, startX, startY, hs, vs;
    double fallingHs, fallingVs;    // after one frame, for the kinds that fall 1 a frame
    double driftingHs, driftingVs;  // for the boss exhaust, which does not fall
};
// The fall of 1 is added before the bounce, and both parts are then quartered, with the part that
// hit the wall reversed. At a side wall 8 becomes -2 and the fresh fall of 1 becomes 0.25. On the
// floor 7 + 1 = 8 becomes -2, while the exhaust turns its plain 7 into -1.75.
const BounceCase kBounces[] = {
    {"wall on the right", 400, 184, 392, 200, 8, 0, -2, 0.25, -2, 0},
    {"wall on the left", 600, 184, 640, 200, -8, 0, 2, 0.25, 2, 0},
    {"floor", 800, 300, 816, 292, 0, 7, 0, -2, 0, -1.75},
};

TEST_F(ParticlesTest, BouncingOffAWallReversesAndKeepsAQuarterOfTheSpeed) {
    RoomData r = openRoom("Room_Walls");
    // The blocks of the cases share one room. They stand far enough apart that a particle thrown
    // at one meets no other in its single frame.
    for (const BounceCase& c : kBounces) r.objects.push_back(placed("oBlock", c.blockX, c.blockY));
    enter(r);
    const struct {
        const char* kind;
        bool falls;
    } kinds[] = {{"oBlood", true},
                 {"oStarsBanderin", true},
                 {"Obj_ParticleBox", true},
                 {"Obj_ParticleSierra", true},
                 {"Obj_Particle_Boss1", false}};
    for (const auto& k : kinds) {
        for (const BounceCase& c : kBounces) {
            SCOPED_TRACE(std::string(k.kind) + " at a " + c.wall);
            Entity* p = make(k.kind, c.startX, c.startY);
            p->imageAngle = 0;  // a turned image has a larger box
            // Replaces the random launch speed with the one of the case, so the result can be
            // worked out exactly.
            p->setVspeed(c.vs);
            p->setHspeed(c.hs);
            step();
            EXPECT_NEAR(p->hspeed(), k.falls ? c.fallingHs : c.driftingHs, 1e-9);
            EXPECT_NEAR(p->vspeed(), k.falls ? c.fallingVs : c.driftingVs, 1e-9);
            p->destroy();
        }
    }
}

TEST_F(ParticlesTest, BloodSettlesOnTheFloorWithoutSinkingIntoIt) {
    constexpr double kFloorTop = 300;
    RoomData r = openRoom("Room_Floor", 640, 480);
    // Twenty blocks of 32 pixels cover the full width of 640, so no drop finds a gap to fall
    // through.
    for (int bx = 0; bx < 640; bx += 32) r.objects.push_back(placed("oBlock", bx, kFloorTop));
    enter(r);
    for (int i = 0; i < 40; ++i) {
        // The drops start 10 pixels apart, from 100 to 490, which tries different positions over
        // the blocks and their seams. They begin 50 pixels above the floor.
        Entity* drop = make("oBlood", 100.0 + 10 * i, 250);
        const int id = drop->id;
        while (Entity* alive = game->byId(id)) {
            // Checked on each frame of the drop's life, since sinking in for one frame would
            // already show. Touching the floor exactly is allowed.
            ASSERT_LE(alive->bbox().bottom, kFloorTop) << "drop " << i << " in the floor";
            step();
        }
    }
}

TEST_F(ParticlesTest, OnlyTheDustMoteAndTheLeafKeepTurning) {
    enter(openRoom("Room_Open"));
    const struct {
        const char* kind;
        double turnPerFrame;
    } cases[] = {{"Obj_ParticleDust", 1}, {"Obj_LeafParticle", 1}, {"oBlood", 0}, {"Obj_CoinParticle", 0}};
    for (const auto& c : cases) {
        Entity* p = make(c.kind, 1000, 1000);
        double before = p->imageAngle;
        // Five frames are short enough for each of these kinds to be alive still: the coin
        // particle, the shortest-lived, lasts 20.
        step(5);
        EXPECT_NEAR(p->imageAngle - before, 5 * c.turnPerFrame, 1e-9) << c.kind;
        p->destroy();
    }
}

// ---------------------------------------------------------------- emitters

struct EmitterCase {
    const char* emitter;
    const char* particle;
    int perBurst;
    // Counted from entering the room, with frame 1 the first step. Both limits are inclusive, as
    // for the gaps below.
    int firstMin, firstMax;  // frame of the first burst
    int gapMin, gapMax;      // frames between bursts
};
const EmitterCase kEmitters[] = {
    {"Obj_TreeParticleEmitter", "Obj_LeafParticle", 1, 5, 12, 60, 80},
    {"Obj_WaterParticleEmitter", "Obj_WaterParticle", 7, 2, 30, 10, 22},
    {"Obj_DustParticleEmitter", "Obj_ParticleDust", 1, 12, 20, 60, 80},
};

TEST_F(ParticlesTest, EmittersEmitOnTheirTimers) {
    for (const EmitterCase& c : kEmitters) {
        SCOPED_TRACE(c.emitter);
        // A new game for each emitter, so particles and timers of the one before can't mix with
        // the bursts counted here.
        makeGame();
        RoomData r = openRoom("Room_Emitter");
        r.objects.push_back(placed(c.emitter, 500, 500));
        enter(r);
        Entity* emitter = game->first(kindNamed(c.emitter));
        ASSERT_NE(emitter, nullptr);
        EXPECT_FALSE(emitter->visible && emitter->sprite != kNoSprite) << "emitters are invisible";

        std::set<int> seen;
        std::vector<int> burstFrames;
        // Ends before frame 400, when the dust emitter starts to leave the room. The slowest
        // emitter still fits its three bursts in: 20 + 80 + 80 = 180 frames.
        for (int frame = 1; frame < 390; ++frame) {
            step();
            std::vector<int> fresh = newOnes(c.particle, seen);
            if (fresh.empty()) continue;
            EXPECT_EQ((int)fresh.size(), c.perBurst) << "frame " << frame;
            // xstart is where the particle was made, so its movement since then doesn't count. It
            // may lie at most 8 pixels to either side of the emitter.
            for (int id : fresh) EXPECT_LE(std::abs(game->byId(id)->xstart - 500), 8);
            burstFrames.push_back(frame);
        }
        // Guards the reads of the first entry below, and makes sure that there are at least two
        // gaps to measure.
        ASSERT_GE(burstFrames.size(), 3u);
        EXPECT_GE(burstFrames[0], c.firstMin);
        EXPECT_LE(burstFrames[0], c.firstMax);
        for (size_t i = 1; i < burstFrames.size(); ++i) {
            EXPECT_GE(burstFrames[i] - burstFrames[i - 1], c.gapMin);
            EXPECT_LE(burstFrames[i] - burstFrames[i - 1], c.gapMax);
        }
    }
}

TEST_F(ParticlesTest, DustEmitterLeadsToTheNextRoomAfter400Frames) {
    RoomData dusty = openRoom("Room_Dusty", 640, 480);
    dusty.objects.push_back(placed("Obj_DustParticleEmitter", 320, 100));
    game->addRoom(openRoom("Room_After", 640, 480));
    // The emitter leads to the room that follows in this order, so both rooms have to be listed.
    game->setRoomOrder({"Room_Dusty", "Room_After"});
    enter(dusty);
    const KindId fadeOut = kindNamed("Obj_SplashEffectOut");
    ASSERT_NE(fadeOut, kNoKind);
    // One frame short of the deadline, so that the next step pins the fade to frame 400 exactly.
    step(399);
    EXPECT_FALSE(game->exists(fadeOut));
    step();
    EXPECT_EQ(game->count(fadeOut), 1);
    // The fade takes a while to change the room. The loop stops as soon as the room is a different
    // one and gives up after 120 frames.
    for (int i = 0; i < 120 && game->room().name == "Room_Dusty"; ++i) step();
    EXPECT_EQ(game->room().name, "Room_After");
}

// ---------------------------------------------------------------- the brook

// The brook's source at (100, 100); the main stream runs 200 pixels right,
// the branch 200 pixels down.
RoomData brookRoom(bool withMain, bool withBranch) {
    RoomData r = openRoom("Room_Brook", 800, 600);
    // Both paths start at the source and are 200 pixels long, so water moving 5 pixels a frame
    // needs 40 frames for either.
    if (withMain) r.paths.push_back({"PathRiachuelo", {{100, 100}, {300, 100}}, false});
    if (withBranch) r.paths.push_back({"PathRiachueloDesvio", {{100, 100}, {100, 300}}, false});
    return r;
}

TEST_F(ParticlesTest, BrookWaterRunsDownEitherPathFromItsSource) {
    enter(brookRoom(true, true));
    std::set<double> directions;
    // Which path a particle takes is left to chance, so 30 are made and their directions
    // collected, to see both streams used.
    for (int i = 0; i < 30; ++i) {
        // The position asked for is ignored: the particle must stand at the source at once, before
        // the first step.
        Entity* w = make("Obj_RiachueloWaterParticle", 700, 500);  // far from the brook
        EXPECT_EQ(w->x, 100);
        EXPECT_EQ(w->y, 100);
        EXPECT_NEAR(w->imageAlpha, 0.6, 1e-9);
        const int id = w->id;
        step(2);
        EXPECT_NEAR(std::hypot(w->x - 100, w->y - 100), 10, 1e-9) << "5 pixels a frame";
        EXPECT_DOUBLE_EQ(w->imageAngle, w->direction());
        directions.insert(w->direction());
        // 2 + 37 = 39 frames cover 195 of the 200 pixels, so the water must still be there. Two
        // more frames take it past the end.
        step(37);
        EXPECT_NE(game->byId(id), nullptr) << "still on its way after 39 frames";
        step(2);
        EXPECT_EQ(game->byId(id), nullptr) << "ended at the end of its path";
    }
    // 0 is the main stream to the right and 270 the branch downward. A set holds each once, so any
    // third direction would show as an extra entry.
    EXPECT_EQ(directions, (std::set<double>{0, 270}));
}

TEST_F(ParticlesTest, BrookWaterTakesTheOnlyPathARoomHas) {
    enter(brookRoom(false, true));
    // Repeated because a choice that still included the missing main stream might hit the branch
    // by luck once, but hardly ten times.
    for (int i = 0; i < 10; ++i) {
        Entity* w = make("Obj_RiachueloWaterParticle", 0, 0);
        step();
        EXPECT_NEAR(w->x, 100, 1e-9);
        EXPECT_NEAR(w->y, 105, 1e-9);
        w->destroy();
    }
}

TEST_F(ParticlesTest, BrookEmitterWithoutABrookReportsOnceAndMakesNothing) {
    RoomData r = brookRoom(false, false);
    r.objects.push_back(placed("Obj_RiachueloPatEmitter", 100, 100));
    // Starts before the room is entered, so a report made while the emitter is being created is
    // caught too.
    DiagCapture capture;
    enter(r);
    step(30);
    std::string log = capture.log();
    EXPECT_EQ(game->count(kindNamed("Obj_RiachueloWaterParticle")), 0);
    // Each report ends in a line break, so one line after 30 frames means that the emitter didn't
    // complain again on each attempt.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("PathRiachuelo"), std::string::npos) << log;
}

TEST_F(ParticlesTest, BrookEmitterFeedsAtOnceThenThreeFramesLaterThenEveryOther) {
    RoomData r = brookRoom(true, true);
    r.objects.push_back(placed("Obj_RiachueloPatEmitter", 100, 100));
    enter(r);
    std::set<int> seen;
    EXPECT_EQ(newOnes("Obj_RiachueloWaterParticle", seen).size(), 1u) << "at creation";
    std::vector<int> frames;
    for (int frame = 1; frame <= 12; ++frame) {
        step();
        // The frame is noted once for each new particle, so two made in the same frame would show
        // as a repeated number and fail the comparison.
        for (size_t n = newOnes("Obj_RiachueloWaterParticle", seen).size(); n > 0; --n)
            frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 5, 7, 9, 11}));
}

// ---------------------------------------------------------------- title clouds

TEST_F(ParticlesTest, CloudsDriftRightAtWholeSpeeds) {
    enter(openRoom("Room_Title", kScreenWidth, kScreenHeight));
    std::set<double> speeds, depths, frames;
    // Speed, depth and picture are drawn at random, so 200 clouds are made to let each possible
    // value turn up. The sets are then compared exactly, which also rules out values in between.
    for (int i = 0; i < 200; ++i) {
        Entity* c = make("Obj_Cloud", -160, 100);
        speeds.insert(c->speed());
        depths.insert(c->depth);
        frames.insert(c->frame);
        EXPECT_EQ(c->direction(), 0);
        // The picture is picked when the cloud is made and must not run on as an animation.
        EXPECT_EQ(c->animSpeed, 0);
        c->destroy();
    }
    EXPECT_EQ(speeds, (std::set<double>{1, 2}));
    EXPECT_EQ(depths, (std::set<double>{-40, 0}));
    EXPECT_EQ(frames, (std::set<double>{0, 1, 2}));
}

TEST_F(ParticlesTest, CloudLeavesOncePastTheRightEdge) {
    enter(openRoom("Room_Title", kScreenWidth, kScreenHeight));
    Entity* c = make("Obj_Cloud", -160, 100);
    const int id = c->id;
    // Drawn as 1 or 2 at creation, so it is read here to work out the expected number of frames.
    const double speed = c->speed();
    int frames = 0;
    while (Entity* alive = game->byId(id)) {
        // A cloud may stand past 1380 by at most one step, because it is removed on the frame
        // after it crosses.
        ASSERT_LE(alive->x, 1380 + speed);
        ASSERT_LT(frames, 2000);
        step();
        ++frames;
    }
    // From -160 to 1380 is 1540 pixels. At speed 1 the cloud is first past the edge after 1541
    // steps and gone one later, 1542 in all. At speed 2 it takes 771 + 1 = 772.
    EXPECT_EQ(frames, (int)std::floor(1540 / speed) + 2);
}

}  // namespace
}  // namespace bh
