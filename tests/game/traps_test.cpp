// Traps in small rooms: what each killer does to the player, saws sliding,
// circling and breaking, spikes coming out, flame bursts, shock waves and
// thunder ports.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "game/base/Obj_Pinchos.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/oPlayer.h"
#include "game/mechanics/Obj_Flame.h"
#include "game/mechanics/Obj_FlameThrower.h"
#include "game/mechanics/Obj_FlameThrowerRotative.h"
#include "game/mechanics/Obj_FlameThrowerRotativeInv.h"
#include "game/mechanics/Obj_GeneradorOndaExplosiva.h"
#include "game/mechanics/Obj_Lava.h"
#include "game/mechanics/Obj_LavaUP.h"
#include "game/mechanics/Obj_OndaExplosiva.h"
#include "game/mechanics/Obj_PinchosSalir.h"
#include "game/mechanics/Obj_Sierra.h"
#include "game/mechanics/Obj_ThunderPort.h"
#include "game/mechanics/circular_move.h"
#include "game/mechanics/oPushBlock.h"
#include "scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

// The floor block is 80 tall, so 400 + 80 reaches the bottom of the 480-pixel room.
constexpr double kFloorTop = 400;
constexpr double kStandY = kFloorTop - 16;  // the player's feet are 16 below its y
constexpr double kPlayerX = 300;
constexpr double kHalfWidth = 7;  // the player's box reaches 7 px left and right of x

// The new list replaces whatever settings the object had; nothing is merged. The object comes in
// by value, so the caller's own copy stays unchanged.
PlacedObject withSettings(PlacedObject o, std::vector<Setting> settings) {
    o.settings = std::move(settings);
    return o;
}

// The explicit std::string stores the value as text rather than as a character pointer; numbers go
// in as doubles.
Setting text(const char* name, const char* value) { return {name, std::string(value)}; }
Setting number(const char* name, double value) { return {name, value}; }

// SetUp makes the game and a bare room 1600 by 480 but does not enter it. A test first places its
// objects or pushes them into room.objects, then calls enter(); whatever needs the player's
// position is created afterwards with game->create.
class TrapsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room = openRoom("Room_TrapsTest", 1600, 480);
    }
    // One block stretched over the whole width of the room. Call it before enter(), like the other
    // placements.
    void floor() { place("oBlock", 0, kFloorTop, room.width, 80); }

    // A floor, a player standing on it at kPlayerX, a frame to settle.
    void enterWithPlayer() {
        // The floor has to be in the room before it is entered, or the player created below would
        // have nothing to stand on.
        floor();
        enter();
        // A failed ASSERT inside enter() returns from enter() alone, so the failure has to be
        // asked for here before the game is used.
        if (HasFatalFailure()) return;
        game->create<oPlayer>(kPlayerX, kStandY);
        step(2);
    }
    // Counts by kind name, so a test can count particles whose headers are not included here.
    int count(const char* kind) { return game->count(kindNamed(kind)); }
    // Keeps the three death sounds out of everything played so far, in order and with repeats, so
    // a player killed twice would show up as two entries.
    std::vector<std::string> deathSounds() const {
        std::vector<std::string> out;
        for (const std::string& s : audio.played)
            if (s == "S_SpikeDeath" || s == "S_LavaDeath" || s == "S_FallDeath") out.push_back(s);
        return out;
    }
    // Steps until `done` or `limit` frames; the frames stepped.
    template <class F> int stepUntil(F done, int limit) {
        // Steps before it asks, so the smallest result is 1 even when the condition already held.
        // Running out of frames gives -1, which is why callers compare the result with 0.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
};

// ---------------------------------------------------------------- each killer

// A killer put where the player stands: the corner-origin images go 16 up
// and left of its centre, the centred ones on it.
struct KillerCase {
    const char* name;
    // A plain function pointer, so a template instance such as atCorner<Obj_Pinchos> fits as well
    // as a hand-written maker. px and py are the player's position.
    Entity* (*make)(Game&, double px, double py);
    // The Type expected on the Obj_PlayerDie left behind. It goes with the sound: CrushSound with
    // S_SpikeDeath, BurnSound with S_LavaDeath.
    const char* type;
    const char* sound;
    // How many oBlood and oParticle the death adds, measured as a difference from the counts just
    // before the killer is made.
    int blood, sparks;
};

// Half of a 32-pixel image is 16, so a killer for a player at (300, 384) is created at (284, 368)
// and its middle lies on the player.
template <class T> Entity* atCorner(Game& g, double px, double py) { return g.create<T>(px - 16, py - 16); }
template <class T> Entity* atCentre(Game& g, double px, double py) { return g.create<T>(px, py); }

// Emerging spikes cut from about frame 7 on, so they are set well past it. Stopping the animation
// keeps the strip from moving on before the check.
Entity* spikesOut(Game& g, double px, double py) {
    Entity* e = atCorner<Obj_PinchosSalir>(g, px, py);
    e->setFrame(10);  // all the way out
    e->animSpeed = 0;
    return e;
}
// A flame normally flies at 9 pixels a frame; without speed it stays on the player for the step in
// which the contact is tested.
Entity* flameStill(Game& g, double px, double py) {
    Entity* e = atCentre<Obj_Flame>(g, px, py);
    e->setSpeed(0);
    return e;
}
// The port kills from a distance, so it stands beside the player: 60 between the centres, less 16
// for the port's half width and 7 for the player's, leaves a gap of 37, well within its reach of
// 120. The animation gains 0.12 a frame, so 12.95 becomes 13.07 and passes the end of the charge
// at 13.
Entity* chargedPort(Game& g, double px, double py) {
    Entity* e = g.create<Obj_ThunderPort>(px + 60, py);
    e->setFrame(12.95);  // the charge completes in the next frame
    return e;
}

class KillerTest : public TrapsTest, public ::testing::WithParamInterface<KillerCase> {};

// The killer is made on a player that has already settled and gets a single step to kill. The
// player pointer is not used after that step, because the entity is gone by then.
TEST_P(KillerTest, KillsThePlayerOnceWithItsDeath) {
    const KillerCase& c = GetParam();
    enterWithPlayer();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    // Taken before the killer exists, so blood or sparks already in the room do not count towards
    // the death.
    int bloodBefore = count("oBlood"), sparksBefore = count("oParticle");
    c.make(*game, p->x, p->y);
    step();
    ASSERT_FALSE(game->exists(kindOf<oPlayer>())) << c.name << " did not kill";
    std::vector<Obj_PlayerDie*> deaths = game->all<Obj_PlayerDie>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, c.type);
    EXPECT_EQ(count("oBlood") - bloodBefore, c.blood);
    EXPECT_EQ(count("oParticle") - sparksBefore, c.sparks);
    EXPECT_EQ(globals(*game).Deaths, 1);
    // The sounds are read a few frames later, which leaves time for a second death to be heard if
    // a killer struck again.
    step(3);
    EXPECT_EQ(deathSounds(), std::vector<std::string>{c.sound});
}

// Two families of death: the crushing ones give 50 blood and no sparks, the burning ones 25 sparks
// and no blood. The lambda at the end makes the case name part of the test name, so a single trap
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(
    Traps, KillerTest,
    ::testing::Values(KillerCase{"Spikes", atCorner<Obj_Pinchos>, "CrushSound", "S_SpikeDeath", 50, 0},
                      KillerCase{"Saw", atCentre<Obj_Sierra>, "CrushSound", "S_SpikeDeath", 50, 0},
                      KillerCase{"EmergingSpikes", spikesOut, "CrushSound", "S_SpikeDeath", 50, 0},
                      KillerCase{"LavaSurface", atCorner<Obj_LavaUP>, "BurnSound", "S_LavaDeath", 0, 25},
                      KillerCase{"LavaBody", atCorner<Obj_Lava>, "BurnSound", "S_LavaDeath", 0, 25},
                      KillerCase{"Flame", flameStill, "BurnSound", "S_LavaDeath", 0, 25},
                      KillerCase{"ShockWave", atCentre<Obj_OndaExplosiva>, "CrushSound", "S_SpikeDeath", 50,
                                 0},
                      KillerCase{"ThunderPort", chargedPort, "BurnSound", "S_LavaDeath", 0, 25}),
    [](const ::testing::TestParamInfo<KillerCase>& info) { return std::string(info.param.name); });

// Four killers of both families touch the player in the same step. Whichever acts first has to
// take the player away so that the others find nobody. The type of death is left unchecked, since
// it depends on which one comes first.
TEST_F(TrapsTest, APlayerInSpikesLavaASawAndAWaveAtOnceDiesOnce) {
    enterWithPlayer();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    atCorner<Obj_Pinchos>(*game, p->x, p->y);
    atCorner<Obj_LavaUP>(*game, p->x, p->y);
    atCentre<Obj_Sierra>(*game, p->x, p->y);
    atCentre<Obj_OndaExplosiva>(*game, p->x, p->y);
    step();
    EXPECT_FALSE(game->exists(kindOf<oPlayer>()));
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 1);
    EXPECT_EQ(globals(*game).Deaths, 1);
    step(3);
    EXPECT_EQ(deathSounds().size(), 1u);
}

TEST_F(TrapsTest, RetractedSpikesAreHarmlessAndCutOnceOut) {
    enterWithPlayer();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    Entity* spikes = atCorner<Obj_PinchosSalir>(*game, p->x, p->y);
    // Frame 1 is held still, so ten steps of contact test the sunk state alone and not a moment of
    // the cycle.
    spikes->setFrame(1);
    spikes->animSpeed = 0;
    step(10);
    ASSERT_TRUE(game->exists(kindOf<oPlayer>())) << "spikes down in the floor do not cut";
    // At one image a frame the strip goes from frame 1 to frame 7 in six steps, and 16 steps take
    // it once round its 16 images, so the limit covers every state it can be in.
    spikes->animSpeed = 1;  // coming out
    EXPECT_GT(stepUntil([&] { return !game->exists(kindOf<oPlayer>()); }, 16), 0);
    EXPECT_GE(spikes->frame, 7);
}

// Twelve strips side by side give enough random starts to tell a spread from a fixed value. The
// start frames are read straight after enter(), before any step has added a fraction to them.
TEST_F(TrapsTest, EmergingSpikesStartOnAWholeFrameAndDriftApart) {
    for (int i = 0; i < 12; ++i) place("Obj_PinchosSalir", 32.0 * i, 200);
    enter();
    std::set<double> starts;
    for (Obj_PinchosSalir* s : game->all<Obj_PinchosSalir>()) {
        EXPECT_EQ(s->frame, std::floor(s->frame));
        EXPECT_GE(s->frame, 0);
        EXPECT_LE(s->frame, 15);
        EXPECT_EQ(s->animSpeed, 0.2);
        starts.insert(s->frame);
    }
    EXPECT_GT(starts.size(), 3u);
    // A round is 16 images at 0.2 a frame, 80 steps from frame 0 and fewer from a later start, so
    // 90 steps take each strip past its end once. After that its speed may have changed, within
    // 0.2 to 0.24.
    step(90);  // every strip has gone round once
    for (Obj_PinchosSalir* s : game->all<Obj_PinchosSalir>()) {
        EXPECT_GE(s->animSpeed, 0.2);
        EXPECT_LE(s->animSpeed, 0.24);
    }
}

// The set has to equal {0, 1}, so both starts must turn up among the eight pieces; one missing
// start fails the test as much as a third value does.
TEST_F(TrapsTest, LavaSurfaceStartsOnFrameZeroOrOneAndRollsSlowly) {
    for (int i = 0; i < 8; ++i) place("Obj_LavaUP", 32.0 * i, 300);
    enter();
    std::set<double> starts;
    for (Obj_LavaUP* l : game->all<Obj_LavaUP>()) {
        starts.insert(l->frame);
        EXPECT_EQ(l->animSpeed, 0.05);
    }
    EXPECT_EQ(starts, (std::set<double>{0, 1}));
}

// ---------------------------------------------------------------- saws

TEST_F(TrapsTest, ASlidingSawGoesBackAndForthBetweenItsBumpersAtItsSpeed) {
    // The bumpers are placed by their corner and p1 and p2 name their middles: 100 + 16 = 116 and
    // 400 + 16 = 416. Likewise 184 + 16 = 200 puts them at the height of the saw.
    constexpr double kLeftBumper = 100, kRightBumper = 400, kSpeed = 4;
    place("Obj_SierraCollider", kLeftBumper, 184);
    place("Obj_SierraCollider", kRightBumper, 184);
    room.objects.push_back(withSettings(placed("Obj_Sierra", 250, 200),
                                        {text("Mode", "Move"), text("Direction", "H"),
                                         number("Speed", kSpeed), number("p1", 116), number("p2", 416)}));
    enter();
    Obj_Sierra* saw = game->first<Obj_Sierra>();
    // A saw takes up its settings in its second step, so its direction and speed mean nothing
    // before that.
    step(2);
    ASSERT_EQ(saw->CheckDraw, 1);
    EXPECT_TRUE(saw->StartDir == 0 || saw->StartDir == 180);
    double lo = saw->x, hi = saw->x;
    // Starting at 100 keeps the first leg, a partial one from the middle of the rail, from
    // counting as the shortest: its length is added to 100 and the minimum stays 100. Later legs
    // start from 0 at a turn.
    int turns = 0, framesSinceTurn = 100, shortestLeg = 100;
    double lastH = saw->hspeed();
    // 400 frames at 4 pixels are 1600 pixels of travel, enough for at least four turns between
    // bumpers 300 apart.
    for (int i = 0; i < 400; ++i) {
        step();
        EXPECT_EQ(std::abs(saw->hspeed()), kSpeed);
        EXPECT_EQ(saw->vspeed(), 0);
        EXPECT_EQ(saw->y, 200);
        // x is a wrapper rather than a plain double, and std::min needs both arguments of one
        // type, hence get().
        lo = std::min(lo, saw->x.get());
        hi = std::max(hi, saw->x.get());
        ++framesSinceTurn;
        if (saw->hspeed() != lastH) {
            ++turns;
            shortestLeg = std::min(shortestLeg, framesSinceTurn);
            framesSinceTurn = 0;
            lastH = saw->hspeed();
        }
    }
    EXPECT_GE(turns, 4);
    // A saw that turned again while still overlapping its bumper would flip every frame or so and
    // give legs of one or two frames.
    EXPECT_GT(shortestLeg, 20) << "a saw still touching its bumper keeps going away from it";
    // The limits leave room for the width of saw and bumper. On the left the turn must come
    // between 100 and 156, on the right between 376 and 432, so the saw neither runs through a
    // bumper nor turns far before it.
    EXPECT_GT(lo, kLeftBumper);
    EXPECT_LT(lo, kLeftBumper + 32 + 24);  // it got near the left bumper
    EXPECT_LT(hi, kRightBumper + 32);
    EXPECT_GT(hi, kRightBumper - 24);
}

TEST_F(TrapsTest, AVerticalSawStartsUpOrDownAndABumperlessOneSlidesOnThroughBlocks) {
    place("oBlock", 480, 0, 32, 480);
    room.objects.push_back(withSettings(placed("Obj_Sierra", 400, 200),
                                        {text("Mode", "Move"), text("Direction", "H"), number("Speed", 8),
                                         number("p1", 0), number("p2", 1200)}));
    room.objects.push_back(withSettings(placed("Obj_Sierra", 800, 240),
                                        {text("Mode", "Move"), text("Direction", "V"), number("Speed", 3),
                                         number("p1", 426), number("p2", 151)}));
    enter();
    step(2);
    auto saws = game->all<Obj_Sierra>();
    ASSERT_EQ(saws.size(), 2u);
    EXPECT_TRUE(saws[1]->StartDir == 90 || saws[1]->StartDir == 270);
    EXPECT_EQ(std::abs(saws[1]->vspeed()), 3);
    EXPECT_EQ(saws[1]->hspeed(), 0);
    double startX = saws[0]->x;
    step(60);
    EXPECT_EQ(std::abs(saws[0]->x - startX), 8 * 60) << "nothing but a bumper turns a saw";
}

TEST_F(TrapsTest, ACirclingSawsFirstStepIsAtItsAngle) {
    constexpr double kCx = 500, kCy = 240, kR = 100;
    // Both saws share a centre and differ in the sign of Angle, which is at once the size of a
    // step in degrees and the sense of the rotation.
    for (double angle : {30.0, -30.0})
        room.objects.push_back(withSettings(
            placed("Obj_Sierra", kCx, kCy),
            {text("Mode", "Move"), text("Direction", "Circle"), number("Angle", angle), number("R", kR)}));
    enter();
    auto saws = game->all<Obj_Sierra>();
    ASSERT_EQ(saws.size(), 2u);
    step();
    EXPECT_EQ(saws[0]->x, kCx) << "waits for its settings";
    step();
    ASSERT_EQ(saws[0]->CircularMove, 1);
    constexpr double kPi = 3.14159265358979323846;
    // Bearings grow counterclockwise while y grows downwards, so the sine is subtracted. A saw at
    // 30 degrees stands at about (586.6, 190), and one at -30, that is 330, at about (586.6, 290).
    EXPECT_NEAR(saws[0]->x, kCx + kR * std::cos(30 * kPi / 180), 1e-9);
    EXPECT_NEAR(saws[0]->y, kCy - kR * std::sin(30 * kPi / 180), 1e-9) << "counterclockwise: up first";
    EXPECT_NEAR(saws[1]->x, kCx + kR * std::cos(330 * kPi / 180), 1e-9);
    EXPECT_NEAR(saws[1]->y, kCy - kR * std::sin(330 * kPi / 180), 1e-9) << "clockwise: down first";
    // One saw goes from 30 over 60 to 90 degrees, the other from 330 over 300 to 270. That puts
    // them at y = 140 and y = 340.
    step(2);  // a quarter turn on: straight above and below the centre
    for (Obj_Sierra* s : saws) EXPECT_NEAR(std::hypot(s->x - kCx, s->y - kCy), kR, 1e-6);
    EXPECT_NEAR(saws[0]->y, kCy - kR, 1e-9);
    EXPECT_NEAR(saws[1]->y, kCy + kR, 1e-9);
    // The hub is kept apart from the saw's position, which has left it by now.
    EXPECT_EQ(saws[0]->originX, kCx);
    EXPECT_EQ(saws[0]->originY, kCy);
}

// Scr_CircularMove works from where the entity stands, not from a stored angle. From (0, -100) the
// bearing is 90; a step of 90 makes it 180, which is (-100, 0).
TEST_F(TrapsTest, CircularMoveStepsFromTheBearingItIsAt) {
    enter();
    struct Case {
        double x, y, step, wantX, wantY;
    } cases[] = {
        {100, 0, 90, 0, -100},   // right of the centre, a quarter turn up
        {0, -100, 90, -100, 0},  // above it, on to the left
        {100, 0, -90, 0, 100},   // clockwise: down
        {0, 0, -400, 0, 0},      // on the centre, more than a turn back: no crash
    };
    for (const Case& c : cases) {
        // The spikes are just an entity with a position to move; nothing about them as a trap
        // matters here.
        Entity& e = *game->create<Obj_Pinchos>(c.x, c.y);
        Scr_CircularMove(e, 0, 0, 100, c.step);
        // On the centre itself there is no direction to start from, so only the distance after the
        // move is checked: the entity must end up on the circle.
        if (c.x == 0 && c.y == 0) {
            EXPECT_NEAR(std::hypot(e.x, e.y), 100, 1e-9);
        } else {
            EXPECT_NEAR(e.x, c.wantX, 1e-9);
            EXPECT_NEAR(e.y, c.wantY, 1e-9);
        }
    }
}

// The comparison is exact and the sixth angle must read 0, not 360, so the angle is wrapped on
// each round instead of growing without end.
TEST_F(TrapsTest, SawsSpinSixtyDegreesAFrame) {
    place("Obj_Sierra", 200, 200);
    enter();
    Obj_Sierra* saw = game->first<Obj_Sierra>();
    std::vector<double> angles;
    for (int i = 0; i < 7; ++i) {
        step();
        angles.push_back(saw->imageAngle);
    }
    EXPECT_EQ(angles, (std::vector<double>{60, 120, 180, 240, 300, 0, 60}));
}

// Fixed saws: without any setting, with "" and stray motion settings, or
// with a Direction but no "Move": none of them moves or draws a rail.
TEST_F(TrapsTest, FixedSawsStayPutAndDrawNoRail) {
    place("Obj_Sierra", 100, 100);
    room.objects.push_back(withSettings(
        placed("Obj_Sierra", 200, 100),
        {text("Mode", ""), text("Direction", "H"), number("Speed", 5), number("p1", 0), number("p2", 400)}));
    // This saw has no Mode setting at all, yet carries everything else a circling one needs.
    room.objects.push_back(withSettings(placed("Obj_Sierra", 300, 100),
                                        {text("Direction", "Circle"), number("Angle", 3), number("R", 50)}));
    enter();
    step(30);
    for (Obj_Sierra* s : game->all<Obj_Sierra>()) {
        // Compared with the place of birth, so one loop serves all three saws wherever they were
        // put.
        EXPECT_EQ(s->x, s->xstart);
        EXPECT_EQ(s->y, s->ystart);
        EXPECT_EQ(s->speed(), 0);
        EXPECT_EQ(s->CheckDraw, 0) << "no rail under a fixed saw";
        EXPECT_EQ(s->CircularMove, 0);
    }
}

TEST_F(TrapsTest, ASawAndAPushBlockBreakEachOther) {
    floor();
    // The saw is placed by its centre and the block by its corner, so 500 + 16 = 516 lines up
    // their middles and the block falls straight onto the blade.
    place("Obj_Sierra", 516, kFloorTop - 24);
    place("oPushBlock", 500, 200);
    enter();
    int frames = stepUntil([&] { return !game->exists(kindOf<oPushBlock>()); }, 60);
    ASSERT_GT(frames, 0) << "the block fell onto the saw and broke";
    EXPECT_FALSE(game->exists(kindOf<Obj_Sierra>())) << "the saw broke in the same contact";
    // The pieces are counted in the very step of the contact, before any of them can run out.
    EXPECT_EQ(count("Obj_ParticleSierra"), 14);
    EXPECT_EQ(count("Obj_ParticleBox"), 10);
    // xstart is where a piece was born, so the check holds however far the piece has flown since.
    for (Entity* s : game->all(kindNamed("Obj_ParticleSierra"))) EXPECT_LE(std::abs(s->xstart - 516), 8);
}

TEST_F(TrapsTest, LavaBurnsAPushBlockAndStays) {
    floor();
    place("Obj_LavaUP", 500, kFloorTop - 32);
    place("oPushBlock", 500, 200);
    enter();
    // Counted as a difference, as for the player. A burnt block gives the same 25 sparks as a
    // burnt player.
    int sparksBefore = count("oParticle");
    ASSERT_GT(stepUntil([&] { return !game->exists(kindOf<oPushBlock>()); }, 60), 0);
    EXPECT_EQ(count("oParticle") - sparksBefore, 25);
    EXPECT_TRUE(game->exists(kindOf<Obj_LavaUP>()));
}

// ---------------------------------------------------------------- flame throwers

struct BurstCase {
    const char* kind;
    // The number of flames in one burst, before the rest begins.
    int flames;
    // Degrees the thrower turns in a frame, positive for counterclockwise; 0 marks a thrower that
    // keeps its aim and chooses the straight-up check in the test.
    double turn;
};

class FlameBurstTest : public TrapsTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(FlameBurstTest, OneBurstThenARest) {
    const BurstCase& c = GetParam();
    PlacedObject thrower = placed(c.kind, 400, 200);
    thrower.rotation = -90;  // Tiled turns clockwise: this points it straight up
    room.objects.push_back(thrower);
    enter();
    // Flames are told apart by id, so one that lives through many frames is recorded just once, in
    // the frame it is first seen.
    std::set<int> seen;
    std::vector<int> firedAt;
    std::vector<double> directions, speeds;
    for (int f = 1; f <= 300; ++f) {
        step();
        for (Obj_Flame* fl : game->all<Obj_Flame>())
            if (seen.insert(fl->id).second) {
                firedAt.push_back(f);
                directions.push_back(fl->direction());
                speeds.push_back(fl->speed());
            }
    }
    // Strictly more than one burst is needed, because the entry at index c.flames, the first flame
    // of the next burst, is read below. At the latest, 40 flames start at frame 15, end at 93 and
    // start again at 185, well inside the 300 frames.
    ASSERT_GT((int)firedAt.size(), c.flames);
    EXPECT_GE(firedAt[0], 8);
    EXPECT_LE(firedAt[0], 15);
    for (int i = 1; i < c.flames; ++i) EXPECT_EQ(firedAt[(size_t)i] - firedAt[(size_t)i - 1], 2) << i;
    // From the last flame of the first burst to the first flame of the second. The 2 added to both
    // limits is the ordinary gap between flames, so the rest itself is 60 to 90 frames.
    int rest = firedAt[(size_t)c.flames] - firedAt[(size_t)c.flames - 1];
    EXPECT_GE(rest, 60 + 2);
    EXPECT_LE(rest, 90 + 2);
    for (double s : speeds) EXPECT_EQ(s, 9);
    if (c.turn == 0) {
        for (double d : directions) EXPECT_NEAR(d, 90, 1e-9) << "straight up";
    } else {
        // std::remainder brings the difference into -180 to 180, so a turn across 0 reads
        // correctly: from 354 to 6 the plain difference is -348, and the result is 12. Flames are
        // two frames apart, so 6 degrees a frame gives 12.
        double step = std::remainder(directions[1] - directions[0], 360.0);
        EXPECT_NEAR(step, 2 * c.turn, 1e-9) << "the thrower turns on between two flames";
    }
}

INSTANTIATE_TEST_SUITE_P(Throwers, FlameBurstTest,
                         ::testing::Values(BurstCase{"Obj_FlameThrower", 20, 0},
                                           BurstCase{"Obj_FlameThrowerRotative", 40, 6},
                                           BurstCase{"Obj_FlameThrowerRotativeInv", 40, -6}),
                         [](const ::testing::TestParamInfo<BurstCase>& info) {
                             // Drops the four characters of "Obj_", so the tests are named
                             // FlameThrower and so on.
                             return std::string(info.param.kind).substr(4);
                         });

TEST_F(TrapsTest, AFlameKeepsItsDirectionAndBurnsOut) {
    place("Obj_FlameThrowerRotative", 400, 200);
    enter();
    Obj_Flame* first = nullptr;
    // The lambda also stores the flame it finds, so the pointer is set once the assertion has
    // passed. A first flame comes by frame 15, within the limit of 20.
    ASSERT_GT(stepUntil([&] { return (first = game->first<Obj_Flame>()) != nullptr; }, 20), 0);
    // The id outlives the flame. The loop asks byId() before it reads through the pointer, so the
    // flame is not touched once it is gone.
    int id = first->id;
    double dir = first->direction();
    // Starts at 1 for the frame in which the flame was found. Eight images at 0.38 a frame last
    // about 21 frames, so 19 to 23 pass.
    int lived = 1;
    while (game->byId(id) && lived < 100) {
        EXPECT_NEAR(first->direction(), dir, 1e-9);
        step();
        ++lived;
    }
    EXPECT_NEAR(lived, 8 / 0.38, 2) << "gone at the end of its animation";
}

// ---------------------------------------------------------------- shock waves

TEST_F(TrapsTest, AShockWaveLivesSeventyOneUpdatesAndKillsWhenFaint) {
    enterWithPlayer();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    Obj_OndaExplosiva* wave = game->create<Obj_OndaExplosiva>(p->x - 200, p->y);
    EXPECT_NEAR(wave->imageXscale, 0.02, 1e-12);
    int id = wave->id;
    // After 69 updates the scale is 0.02 + 0.759 = 0.779 and the alpha 1 - 0.966 = 0.034, so the
    // wave is close to its largest and nearly invisible.
    step(69);
    EXPECT_NEAR(wave->imageXscale, 0.02 + 69 * 0.011, 1e-9);
    EXPECT_NEAR(wave->imageAlpha, 1 - 69 * 0.014, 1e-9);
    ASSERT_TRUE(game->exists(kindOf<oPlayer>())) << "200 px away: out of its reach";
    // This leaves a gap of one pixel between the wave's edge and the player's box. The wave grows
    // by more than that in a step, so it is the next update that touches the player, and it does
    // so at an alpha of 0.02.
    p->x = wave->x + wave->radius() + kHalfWidth + 1;  // just out of reach, but not after it grows
    step();
    EXPECT_NEAR(wave->imageAlpha, 0.02, 1e-9);
    EXPECT_FALSE(game->exists(kindOf<oPlayer>())) << "a faint wave still kills";
    EXPECT_EQ(game->all<Obj_PlayerDie>().at(0)->Type, "CrushSound");
    // The 70th update must leave the wave in place, so the one after it is shown to be the one
    // that ends it.
    ASSERT_NE(game->byId(id), nullptr);
    step();
    EXPECT_EQ(game->byId(id), nullptr) << "the 71st update ends it";
}

TEST_F(TrapsTest, TheRoundWaveMissesWithTheCornersOfItsImage) {
    enterWithPlayer();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    Obj_OndaExplosiva* wave = game->create<Obj_OndaExplosiva>(p->x - 120, p->y - 120);
    step(20);  // radius about 38: the square's corner would reach 54 pixels out diagonally
    EXPECT_TRUE(game->exists(kindOf<oPlayer>()));
    EXPECT_TRUE(game->byId(wave->id));
}

TEST_F(TrapsTest, AGeneratorSendsAWaveAtOnceAndEveryHundredTwentyFrames) {
    place("Obj_GeneradorOndaExplosiva", 400, 200);
    enter();
    std::vector<int> bornAt;
    std::set<int> seen;
    // A wave already there on entering is noted as born at frame 0. Its id goes into the set, so
    // the loop below does not record it a second time.
    for (Obj_OndaExplosiva* w : game->all<Obj_OndaExplosiva>()) seen.insert(w->id), bornAt.push_back(0);
    for (int f = 1; f <= 250; ++f) {
        step();
        for (Obj_OndaExplosiva* w : game->all<Obj_OndaExplosiva>())
            if (seen.insert(w->id).second) bornAt.push_back(f);
    }
    // The run ends at frame 250, so it takes in the births at 120 and 240 and stops long before
    // the one due at 360.
    EXPECT_EQ(bornAt, (std::vector<int>{0, 120, 240}));
    // A wave lives 71 updates, so the one born at 120 is gone by about frame 191 and only the one
    // from 240 is left.
    EXPECT_EQ(count("Obj_OndaExplosiva"), 1) << "the first two have faded";
}

// ---------------------------------------------------------------- thunder ports

class ThunderPortTest : public TrapsTest {
protected:
    // A port on the floor with the player `gap` pixels from its box.
    Obj_ThunderPort* portAt(double gap) {
        // The player must be alive, because its position is read here.
        oPlayer* p = player();
        // From the player's x go back its half width of 7, the gap, and the port's half width of
        // 16. A gap of 100 with the player at 300 puts the port at 177.
        return game->create<Obj_ThunderPort>(p->x - kHalfWidth - gap - 16, kStandY);
    }
};

TEST_F(ThunderPortTest, StrikesOnlyWhileCharged) {
    enterWithPlayer();
    Obj_ThunderPort* port = portAt(100);
    // The player stands within reach the whole time, so the strike and the death come in the step
    // in which Active turns to 1.
    int charged = stepUntil([&] { return port->Active == 1; }, 200);
    EXPECT_FALSE(game->exists(kindOf<oPlayer>()));
    EXPECT_NEAR(charged, 13 / 0.12, 2) << "charging first: harmless meanwhile";
    std::vector<Obj_PlayerDie*> deaths = game->all<Obj_PlayerDie>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, "BurnSound");
    // The target is kept in the port itself, so the bolt can still be drawn to that place after
    // the player is gone.
    EXPECT_EQ(port->PointX, kPlayerX);
    EXPECT_EQ(port->PointY, kStandY);
    EXPECT_EQ(port->time, 11) << "a bolt for 12 frames, one drawn already";
    // While it discharges, the port holds its last image: the frame is set back to 12 and the
    // animation stands still.
    EXPECT_EQ(port->frame, 12);
    EXPECT_EQ(port->animSpeed, 0);
    step(50);
    EXPECT_EQ(port->Active, 0) << "discharged after 50 frames";
    EXPECT_LT(port->frame, 1) << "charging again from the first frame";
    EXPECT_EQ(port->animSpeed, 0.12);
    EXPECT_EQ(port->time, 0);
}

TEST_F(ThunderPortTest, ReachesOneHundredTwentyPixelsAndNoFurther) {
    enterWithPlayer();
    Obj_ThunderPort* far = portAt(121);
    far->setFrame(12.95);
    // Long enough for the charge to complete and for the 50 frames of the discharge to run out, so
    // the port is checked through a full strike and not just at its start.
    step(55);
    EXPECT_TRUE(game->exists(kindOf<oPlayer>())) << "121 pixels away";
    EXPECT_EQ(far->Active, 0);
    // The same player serves for both distances, so a difference of a single pixel decides between
    // living and dying. The far port has just begun a new charge of about 108 frames and cannot be
    // the one that strikes.
    Obj_ThunderPort* near = portAt(120);
    near->setFrame(12.95);
    step();
    EXPECT_FALSE(game->exists(kindOf<oPlayer>())) << "120 pixels away";
}

// What a port draws: its blue ring round its centre, then, while a bolt
// lasts, the bolt's lines from the orb to the player and a glow at the orb.
struct PortDrawing {
    std::vector<DrawCommand> rings, bolt, glow;
};

// Sorts the recorded commands by their place in the drawing order. The ring, known by its radius,
// opens the port's part. After it, lines belong to the bolt and circles of another radius to the
// glow; whatever comes before the first ring is ignored.
PortDrawing portDrawing(const RecordingDraw& draw, const Obj_ThunderPort& port) {
    PortDrawing d;
    bool afterRing = false;
    for (const DrawCommand& c : draw.commands) {
        bool ring = c.kind == DrawCommand::Kind::Circle && c.size == Obj_ThunderPort::kRingRadius;
        if (ring) d.rings.push_back(c);
        // The ring itself is already stored, and commands before it are not the port's, so both
        // are passed over here. Meeting a ring also switches the collecting on for what follows.
        if (ring || !afterRing) {
            afterRing = afterRing || ring;
            continue;
        }
        if (c.kind == DrawCommand::Kind::Line) d.bolt.push_back(c);
        if (c.kind == DrawCommand::Kind::Circle) d.glow.push_back(c);
    }
    return d;
}

TEST_F(ThunderPortTest, TheBoltAndRingAreDrawnWhateverTheState) {
    constexpr Color kBlue{0, 0, 255};
    constexpr double kOrbRise = 10;  // the bolt leaves from the orb, above the port's centre
    constexpr double kJitter = 7;    // the most a joint of the bolt strays
    // Recording has to be on before the step whose drawing is examined.
    draw.recording = true;
    enterWithPlayer();
    Obj_ThunderPort* port = portAt(60);
    // ASSERT_EQ returns from this lambda, not from the test. It still guards the reads of
    // rings[0], but the test goes on after a failure here.
    auto expectRing = [&](const PortDrawing& d) {
        ASSERT_EQ(d.rings.size(), 1u);
        EXPECT_EQ(d.rings[0].x, port->x);
        EXPECT_EQ(d.rings[0].y, port->y);
        EXPECT_TRUE(d.rings[0].outline);
        EXPECT_EQ(d.rings[0].color, kBlue);
        EXPECT_TRUE(d.rings[0].world);
    };
    step();
    PortDrawing charging = portDrawing(draw, *port);
    expectRing(charging);
    EXPECT_TRUE(charging.bolt.empty()) << "no bolt while charging";
    EXPECT_TRUE(charging.glow.empty());

    // The same trick as in chargedPort: the next step takes the charge past 13 and the port
    // strikes.
    port->setFrame(12.95);
    step();
    PortDrawing striking = portDrawing(draw, *port);
    expectRing(striking);
    // Each segment of the bolt is four strokes on one line: a blue halo, two
    // faint white ones, a white core, narrowing.
    const std::vector<DrawCommand>& bolt = striking.bolt;
    // An empty bolt would pass the check for a multiple of four, so at least one whole segment is
    // asked for first.
    ASSERT_GE(bolt.size(), 4u);
    ASSERT_EQ(bolt.size() % 4, 0u);
    for (size_t s = 0; s < bolt.size(); s += 4) {
        SCOPED_TRACE("segment " + std::to_string(s / 4));
        // The core comes last of its four strokes and so lies on top of the wider ones. Their
        // widths are checked as offsets from it, which leaves the core's own width free.
        const DrawCommand& core = bolt[s + 3];
        EXPECT_EQ(bolt[s].color, kBlue);
        EXPECT_EQ(bolt[s].alpha, 0.1);
        EXPECT_EQ(bolt[s].size, core.size + 5);
        EXPECT_EQ(bolt[s + 1].size, core.size + 3);
        EXPECT_EQ(bolt[s + 2].size, core.size + 1);
        EXPECT_EQ(core.color, kWhite);
        EXPECT_EQ(core.alpha, 1);
        // The three wider strokes must have exactly the endpoints of the core; the random stray of
        // a joint may not differ from stroke to stroke.
        for (size_t k = s; k < s + 3; ++k)
            EXPECT_EQ(std::vector<double>({bolt[k].x, bolt[k].y, bolt[k].x2, bolt[k].y2}),
                      std::vector<double>({core.x, core.y, core.x2, core.y2}));
    }
    // The start of the bolt is compared exactly because it does not stray; the far end may miss
    // the player by up to 7 pixels each way.
    EXPECT_EQ(bolt.front().x, port->x);
    EXPECT_EQ(bolt.front().y, port->y - kOrbRise) << "from the orb";
    EXPECT_NEAR(bolt.back().x2, port->PointX, kJitter) << "to the player";
    EXPECT_NEAR(bolt.back().y2, port->PointY, kJitter);
    EXPECT_EQ(port->PointX, kPlayerX);
    ASSERT_EQ(striking.glow.size(), 4u) << "three faint rings and a white one at the orb";
    for (const DrawCommand& g : striking.glow) {
        EXPECT_EQ(g.x, port->x);
        EXPECT_EQ(g.y, port->y - kOrbRise);
    }
    EXPECT_EQ(striking.glow.back().color, kWhite);
}

// ---------------------------------------------------------------- no player

TEST_F(TrapsTest, WithNoPlayerNothingStrikesAndNothingCrashes) {
    floor();
    place("Obj_ThunderPort", 300, 380);
    place("Obj_GeneradorOndaExplosiva", 500, 380);
    place("Obj_FlameThrowerRotative", 700, 300);
    place("Obj_PinchosSalir", 900, 368);
    room.objects.push_back(withSettings(
        placed("Obj_Sierra", 1100, 200),
        {text("Mode", "Move"), text("Direction", "Circle"), number("Angle", 3), number("R", 60)}));
    enter();
    // 400 frames outlast the port's charge of about 108, three wave intervals of 120 and a
    // thrower's longest burst and rest, so these traps come round to their moment of action with
    // nobody there.
    step(400);
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 0);
    EXPECT_EQ(game->first<Obj_ThunderPort>()->time, 0);
    EXPECT_TRUE(game->exists(kindOf<Obj_Sierra>()));
}

}  // namespace
}  // namespace bh

// ---------------------------------------------------------------- the test room

namespace bh {
namespace {

// Reads the room's data without starting a game, so it checks what was placed and not how it
// behaves.
TEST(TrapsRoomTest, HoldsEveryTrapAndEverySawSaysWhatItDoes) {
    constexpr const char* kRoom = "Room_Test_Traps";
    RoomData data;
    std::string error;
    ASSERT_TRUE(loadGameRoom(kRoom, data, error)) << error;
    std::set<std::string> kinds;
    for (const PlacedObject& o : data.objects) kinds.insert(o.kind);
    for (const char* k :
         {"Obj_Sierra", "Obj_SierraCollider", "Obj_Pinchos", "Obj_PinchosSalir", "Obj_LavaUP", "Obj_Lava",
          "Obj_FlameThrower", "Obj_FlameThrowerRotative", "Obj_GeneradorOndaExplosiva", "Obj_ThunderPort",
          "oPushBlock", "Obj_Respawn", "Obj_Door"})
        EXPECT_TRUE(kinds.count(k)) << k;
    for (const PlacedObject& o : data.objects)
        if (o.kind == "Obj_Sierra") {
            // Looks for the presence of a Mode setting, whatever its value, so a fixed saw has to
            // carry one as well.
            EXPECT_TRUE(std::any_of(o.settings.begin(), o.settings.end(),
                                    [](const Setting& s) { return s.name == "Mode"; }))
                << "saw " << o.id << " says what it does";
        }
}

// Plays the room from the game's own data; no test room is built here.
class TrapsRoomRunTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        enter("Room_Test_Traps");
    }
};

TEST_F(TrapsRoomRunTest, SlidingSawsTurnAtTheirBumpersAndThePlayerWaitsSafelyAtTheStart) {
    ASSERT_NE(player(), nullptr);
    std::vector<Obj_Sierra*> sliders;
    // The saws need two steps to take up their settings; after three the sliders are under way.
    step(3);
    for (Entity* e : game->all(kindOf<Obj_Sierra>(), true))
        if (auto* s = static_cast<Obj_Sierra*>(e); s->Direction == "H" || s->Direction == "V")
            sliders.push_back(s);
    ASSERT_EQ(sliders.size(), 2u);
    for (int f = 0; f < 600; ++f) {
        step();
        for (Obj_Sierra* s : sliders) {
            if (s->suspended()) continue;
            // The coordinate the saw slides along, to be compared with p1 and p2, which are x
            // values for an H saw and y values for a V saw.
            double at = s->Direction == "H" ? s->x : s->y;
            // Either end may be the larger one, hence min and max. The 24 pixels allow for how far
            // the blade gets while it touches a bumper.
            EXPECT_GE(at, std::min(s->p1, s->p2) - 24) << s->Direction << " frame " << f;
            EXPECT_LE(at, std::max(s->p1, s->p2) + 24) << s->Direction << " frame " << f;
        }
    }
    // No key is pressed in the whole run, so this holds for a player who stays where the room puts
    // it.
    EXPECT_EQ(globals(*game).Deaths, 0);
}

}  // namespace
}  // namespace bh

// ---------------------------------------------------------------- drawn rails and arms

namespace bh {
namespace {

// The settings go to a single saw in an otherwise empty room. The colour is not looked at when no
// line is expected.
struct TrackCase {
    const char* name;
    std::vector<Setting> settings;
    bool drawn;  // one line under the blade; none under a saw that does not move
    Color colour;
};

class SawTrackTest : public ScenarioTest, public ::testing::WithParamInterface<TrackCase> {
protected:
    // Unlike TrapsTest, this leaves making the game and the room to the test itself.
    void SetUp() override {
        ScenarioTest::SetUp();
        draw.recording = true;  // the lines of the last frame
    }
};

// The saw starts between the ends of both rails used below, 100 to 500 across and 150 to 450 down,
// and it is the hub of the circling one.
constexpr double kSawX = 400, kSawY = 300;
// Grey is the rail of a sliding saw, brown the arm of a circling one.
constexpr Color kGrey{128, 128, 128}, kBrown{150, 70, 0};

TEST_P(SawTrackTest, DrawsItsRailOrArmUnderTheBlade) {
    const TrackCase& c = GetParam();
    makeGame();
    room = openRoom("Room_SawTrack", 1200, 800);
    room.objects.push_back(withSettings(placed("Obj_Sierra", kSawX, kSawY), c.settings));
    enter();
    // Enough steps for the settings to be taken up, and few enough that a saw at speed 2 is still
    // far from either end of its rail.
    step(5);
    Obj_Sierra* saw = game->first<Obj_Sierra>();
    ASSERT_NE(saw, nullptr);
    // Nothing else is placed in the room, so any line recorded comes from the saw.
    const std::vector<DrawCommand> lines = draw.lines();
    if (!c.drawn) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    const DrawCommand& l = lines[0];
    EXPECT_EQ(l.size, 5);
    EXPECT_EQ(l.color.r, c.colour.r);
    EXPECT_EQ(l.color.g, c.colour.g);
    EXPECT_EQ(l.color.b, c.colour.b);
    EXPECT_TRUE(l.world) << "in the room, under the blade";
    // The expected ends follow the order of p1 and p2 and are not sorted: the horizontal rail runs
    // from 500 to 100. The other coordinate comes from the saw, since the rail lies on its line of
    // travel.
    if (saw->Direction == "H") {
        EXPECT_EQ(std::vector<double>({l.x, l.y, l.x2, l.y2}),
                  std::vector<double>({500, saw->y.get(), 100, saw->y.get()}));
    } else if (saw->Direction == "V") {
        EXPECT_EQ(std::vector<double>({l.x, l.y, l.x2, l.y2}),
                  std::vector<double>({saw->x.get(), 150, saw->x.get(), 450}));
    } else {
        // The arm moves with the blade, so its near end is read from the saw after the steps,
        // while the far end stays where the saw was placed.
        EXPECT_EQ(std::vector<double>({l.x, l.y, l.x2, l.y2}),
                  std::vector<double>({saw->x.get(), saw->y.get(), kSawX, kSawY}))
            << "from the blade to its hub";
    }
}

// The horizontal case has p1 greater than p2 and the vertical one the reverse, so both orders of
// the rail's ends are drawn.
INSTANTIATE_TEST_SUITE_P(
    Saws, SawTrackTest,
    ::testing::Values(
        TrackCase{"Fixed", {text("Mode", "")}, false, {}},
        TrackCase{"FixedWithADirection",
                  {text("Mode", ""), text("Direction", "H"), number("p1", 0), number("p2", 800)},
                  false,
                  {}},
        TrackCase{"Horizontal",
                  {text("Mode", "Move"), text("Direction", "H"), number("Speed", 2), number("p1", 500),
                   number("p2", 100)},
                  true,
                  kGrey},
        TrackCase{"Vertical",
                  {text("Mode", "Move"), text("Direction", "V"), number("Speed", 2), number("p1", 150),
                   number("p2", 450)},
                  true,
                  kGrey},
        TrackCase{"Circling",
                  {text("Mode", "Move"), text("Direction", "Circle"), number("Angle", -2), number("R", 80)},
                  true,
                  kBrown}),
    [](const ::testing::TestParamInfo<TrackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bh
