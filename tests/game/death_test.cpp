// Scenarios for dying, respawning and checkpoints: a small level with a
// floor and a respawn marker, the real player, deaths of every kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "game/base/save_file.h"
#include "game/core/Obj_CheckPointOff.h"
#include "game/core/Obj_CheckPointOn.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/Obj_Respawn.h"
#include "game/core/death.h"
#include "game/core/oCamera.h"
#include "game/core/oPlayer.h"
#include "scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

// The first of `names` that is not a kind of the game, or "".
std::string missingKind(std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (kindNamed(n) == kNoKind) return n;
    return "";
}

// ASSERT_EQ returns from the function it stands in, so this belongs directly in a test body;
// inside a helper it would leave only the helper. A failure prints the name that was not found in
// place of the empty string.
#define REQUIRE_KINDS(...) ASSERT_EQ(missingKind({__VA_ARGS__}), "") << "a kind these deaths need is missing"

constexpr int kRoomHeight = 240;
constexpr double kFloorTop = 208;
// 208 - 16 = 192.
constexpr double kStandY = kFloorTop - 16;  // the player's feet are 16 below its y
constexpr double kSpawnX = 48;

class DeathTest : public ScenarioTest {
protected:
    // The game exists once this has run, but no room does. Tests enter the level themselves, which
    // leaves them room to write a save, set a trace or choose extra objects first.
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }

    // A level `width` wide with a floor along its bottom, the respawn marker
    // near its left end and `extra` objects; the view follows the camera.
    void enterLevel(std::vector<PlacedObject> extra = {}, int width = 640) {
        // The room is 640 wide by default and the view 320, so part of the level lies outside the
        // view. No player is placed: the tests expect to find one after the first frame.
        RoomData r = openRoom("Room_DeathTest", width, kRoomHeight);
        r.viewWidth = 320;
        r.viewHeight = 240;
        r.viewFollow = "oCamera";
        floorOfBlocks(r, kFloorTop);
        r.objects.push_back(placed("Obj_Respawn", kSpawnX, kStandY));
        for (PlacedObject& o : extra) r.objects.push_back(std::move(o));
        enter(std::move(r));
        // A failed ASSERT inside enter() returns from enter() alone. Without this check the helper
        // would go on to step a level that was never entered.
        if (HasFatalFailure()) return;
        step();
    }

    oCamera* camera() { return game->first<oCamera>(); }
    int count(const char* kind) { return game->count(kindNamed(kind)); }
    std::vector<Entity*> all(const char* kind) { return game->all(kindNamed(kind)); }

    // A jump in position alone: speeds and the previous position stay as they were. If there is no
    // player, the failed assertion ends this helper but not the calling test.
    void movePlayer(double x, double y) {
        oPlayer* p = player();
        ASSERT_NE(p, nullptr);
        p->x = x;
        p->y = y;
    }

    // Keeps order and repeats, so comparing the result with a one-element list also proves that no
    // second death sound was played.
    std::vector<std::string> deathSounds() const {
        std::vector<std::string> out;
        for (const std::string& s : audio.played)
            if (s == "S_SpikeDeath" || s == "S_LavaDeath" || s == "S_FallDeath") out.push_back(s);
        return out;
    }
};

// ---------------------------------------------------------------- the four deaths

struct DeathCase {
    const char* name;
    void (*die)(PlayerBody&);
    const char* type;
    std::vector<std::string> sounds;
    int blood, sparks;
    bool shakes;
};

class DeathKindTest : public DeathTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathKindTest, LeavesItsMarksAndCountsOnce) {
    REQUIRE_KINDS("oPlayer", "oBlock", "oBlood", "oParticle");
    const DeathCase& c = GetParam();
    {
        // The braces end this object's life before the level is entered and before the check
        // further down opens the save again. Starting from 7 tells a total that continues, 8, from
        // one that starts over, 1.
        SaveAccess save(saves);  // deaths of earlier runs: the file is the truth
        save.write("Config", "TotalDeaths", 7);
    }
    enterLevel();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(camera()->screenShake, 0);
    // Blood is measured from the previous position and dust from the current one. For a player
    // standing at x 48 and pushed to 68, blood must lie within 36 to 60 and dust within 60 to 76.
    double startX = p->xprevious, startY = p->yprevious;
    p->x += 20;  // pushed away during this frame: blood stays where it stood
    // Feet, position and particle count are taken now because the player is gone after the death
    // call.
    double feet = p->bbox().bottom, nowX = p->x;
    int dustBefore = count("oParticle");

    c.die(*p);

    EXPECT_FALSE(game->exists(kindOf<oPlayer>()));
    std::vector<Entity*> blood = all("oBlood");
    EXPECT_EQ((int)blood.size(), c.blood);
    for (Entity* b : blood) {
        EXPECT_LE(std::abs(b->x - startX), 12);
        EXPECT_LE(std::abs(b->y - startY), 12);
    }
    std::vector<Entity*> dust = all("oParticle");
    EXPECT_EQ((int)dust.size() - dustBefore, c.sparks);
    // Takes the particles from index dustBefore on as the new ones. That relies on older entities
    // being listed first, and on no frame running since the count, in which an old one could have
    // ended.
    for (size_t i = (size_t)dustBefore; i < dust.size(); ++i) {
        EXPECT_LE(std::abs(dust[i]->x - nowX), 8);
        EXPECT_EQ(dust[i]->y, feet);
        // 90 is straight up, so the dust flies upward within 45 degrees to either side.
        EXPECT_GE(dust[i]->direction(), 45);
        EXPECT_LE(dust[i]->direction(), 135);
    }
    EXPECT_EQ(camera()->screenShake, c.shakes ? 1 : 0);
    // No frame has run since the death, so the timer still shows its full 8. A death that does not
    // shake leaves it at -1.
    EXPECT_EQ(camera()->timer(0), c.shakes ? 8 : -1);

    std::vector<Obj_PlayerDie*> deaths = game->all<Obj_PlayerDie>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, c.type);
    EXPECT_EQ(globals(*game).Deaths, 1);
    EXPECT_EQ(globals(*game).TotalDeaths, 8);
    // Read from the save itself, which shows that the total was written during the death call and
    // not at some later moment.
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "TotalDeaths", 0), 8);

    // Sounds are checked after a few frames, which also gives a sound that repeats every frame the
    // time to show up as an extra entry.
    step(3);
    EXPECT_EQ(deathSounds(), c.sounds);
}

// A restart is the odd one out: it bleeds and counts like a death, yet makes no sound and leaves
// the camera still.
INSTANTIATE_TEST_SUITE_P(
    Deaths, DeathKindTest,
    ::testing::Values(DeathCase{"Crush", CrushDeath, "CrushSound", {"S_SpikeDeath"}, 50, 0, true},
                      DeathCase{"Burn", BurnDeath, "BurnSound", {"S_LavaDeath"}, 0, 25, true},
                      DeathCase{"Fall", FallDeath, "FallSound", {"S_FallDeath"}, 0, 0, true},
                      DeathCase{"Restart", RestartDeath, "none", {}, 45, 0, false}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- one death per player

TEST_F(DeathTest, TwoBlocksPushedIntoThePlayerKillItOnce) {
    REQUIRE_KINDS("oPlayer", "oBlock");
    enterLevel();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    // With the player at 48, 192 the blocks land at 32, 176 and 38, 180. Both reach into the
    // player in the same frame, so two crushes compete for one death.
    game->createByName("oBlock", p->x - 16, p->y - 16);
    game->createByName("oBlock", p->x - 10, p->y - 12);
    step();
    EXPECT_FALSE(game->exists(kindOf<oPlayer>()));
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 1);
    EXPECT_EQ(globals(*game).Deaths, 1);
    step(2);
    EXPECT_EQ(deathSounds(), std::vector<std::string>{"S_SpikeDeath"});
}

TEST_F(DeathTest, AKillerReachingAnAlreadyDeadPlayerDoesNothing) {
    REQUIRE_KINDS("oPlayer", "oParticle");
    enterLevel();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    int dustBefore = count("oParticle");
    // The reference is used again after the first death, so no step may come between these calls:
    // the removed player has to stay readable until the frame is over.
    CrushDeath(*p);  // a saw got it first; the lava's handler runs later in the frame
    BurnDeath(*p);
    FallDeath(*p);
    RestartDeath(*p);
    EXPECT_FALSE(PlayerFallCheck(*p));
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 1);
    // A second death that got through would show here, since BurnDeath alone adds 25 particles.
    EXPECT_EQ(count("oParticle"), dustBefore);
    EXPECT_EQ(globals(*game).Deaths, 1);
    step(2);
    EXPECT_EQ(deathSounds(), std::vector<std::string>{"S_SpikeDeath"});
}

TEST_F(DeathTest, ARestartThenAFallPlaysOneFallSound) {
    REQUIRE_KINDS("oPlayer");
    enterLevel();
    // Press and release each get a frame of their own, because the restart answers to the release
    // and the game has to see the key held before that.
    game->input.keyDown(key::R);
    step();
    game->input.keyUp(key::R);
    step();
    ASSERT_FALSE(game->exists(kindOf<oPlayer>())) << "releasing R restarts";
    step(Obj_PlayerDie::kRespawnFrames);
    // y 440 is far below the limit of 240 + 50, so the fall counts at once.
    movePlayer(kSpawnX, kRoomHeight + 200);
    step(3);
    EXPECT_EQ(deathSounds(), std::vector<std::string>{"S_FallDeath"});
    std::vector<Entity*> deaths = game->all(kindOf<Obj_PlayerDie>(), true);
    // The entity of the first death outlives the respawn, so there are two by now, the older one
    // first. A respawn must not rename or replay the older one.
    ASSERT_EQ(deaths.size(), 2u);
    EXPECT_EQ(static_cast<Obj_PlayerDie*>(deaths[0])->Type, "none") << "the fall names only its own death";
    EXPECT_EQ(static_cast<Obj_PlayerDie*>(deaths[1])->Type, "FallSound");
    EXPECT_EQ(globals(*game).Deaths, 2);
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "TotalDeaths", 0), 2);
}

TEST_F(DeathTest, FallingOutOfTheRoomKillsOnlyPastFiftyPixels) {
    REQUIRE_KINDS("oPlayer");
    enterLevel();
    // 240 + 50 = 290 still lives and 291 dies. The check is called by hand with no step in
    // between, so nothing else can move or kill the player.
    movePlayer(kSpawnX, kRoomHeight + 50);
    EXPECT_FALSE(PlayerFallCheck(*player()));
    ASSERT_TRUE(game->exists(kindOf<oPlayer>()));
    movePlayer(kSpawnX, kRoomHeight + 51);
    EXPECT_TRUE(PlayerFallCheck(*player()));
    EXPECT_FALSE(game->exists(kindOf<oPlayer>()));
    step();
    EXPECT_EQ(deathSounds(), std::vector<std::string>{"S_FallDeath"});
}

// ---------------------------------------------------------------- respawn

TEST_F(DeathTest, ARespawnTakesThirtyFiveFramesAndTurnsThePictureUpright) {
    REQUIRE_KINDS("oPlayer");
    enterLevel();
    ASSERT_NE(player(), nullptr);
    camera()->Turned = 1;
    CrushDeath(*player());
    // Frames 1 to 34 must pass without a player, and the 35th brings it. An early respawn fails
    // here, a late one at the check after the loop.
    for (int frame = 1; frame < Obj_PlayerDie::kRespawnFrames; ++frame) {
        step();
        ASSERT_FALSE(game->exists(kindOf<oPlayer>())) << "frame " << frame;
    }
    step();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    // The start position is where the player was created, whatever it has done since in that
    // frame.
    EXPECT_EQ(p->xstart, kSpawnX);
    EXPECT_EQ(p->ystart, kStandY);
    EXPECT_EQ(camera()->Turned, 0);
    EXPECT_EQ(game->count(kindOf<oPlayer>()), 1);
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 1) << "the death entity stays, idle";
}

// ---------------------------------------------------------------- checkpoints

constexpr double kFlagX = 300, kFlagY = 120;

struct ReachCase {
    const char* name;
    double dx, dy;  // the player's position from the flag's
    bool reached;
};

class CheckpointReachTest : public DeathTest, public ::testing::WithParamInterface<ReachCase> {};

// The flag's foot is 32 below its y. With the flag at 300, 120, a player at 300, 152 reaches it,
// while 304, 153 is one pixel too low and 299, 120 one pixel short.
TEST_P(CheckpointReachTest, PassingItsXAtOrAboveItsFootReachesIt) {
    REQUIRE_KINDS("oPlayer");
    const ReachCase& c = GetParam();
    enterLevel({placed("Obj_CheckPointOff", kFlagX, kFlagY)});
    movePlayer(kFlagX + c.dx, kFlagY + c.dy);
    step();
    EXPECT_EQ(game->exists(kindOf<Obj_CheckPointOff>()), !c.reached);
    EXPECT_EQ(game->exists(kindOf<Obj_CheckPointOn>()), c.reached);
    EXPECT_EQ(timesPlayed("S_Banderin"), c.reached ? 1 : 0);
    std::vector<Obj_Respawn*> markers = game->all<Obj_Respawn>();
    ASSERT_EQ(markers.size(), 1u);
    // The new marker stands 16 right of the flag, at 316. There is one marker in either case, so
    // reaching a flag replaces the old one.
    EXPECT_EQ(markers[0]->x, c.reached ? kFlagX + 16 : kSpawnX);
    EXPECT_EQ(game->count(kindOf<oPlayer>()), 1) << "a checkpoint's marker brings no player";
    EXPECT_EQ(count("oStarsBanderin"), c.reached ? 20 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Checkpoints, CheckpointReachTest,
    ::testing::Values(ReachCase{"JumpingHighAbove", 4, -100, true}, ReachCase{"AtItsFoot", 0, 32, true},
                      ReachCase{"RunningUnderneath", 4, 33, false}, ReachCase{"NotYetPastIt", -1, 0, false}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

TEST_F(DeathTest, AfterTwoCheckpointsThePlayerComesBackAtTheSecond) {
    REQUIRE_KINDS("oPlayer");
    enterLevel({placed("Obj_CheckPointOff", 200, 160), placed("Obj_CheckPointOff", 400, 160)});
    // Standing on the floor is y 192, exactly 32 below a flag at 160: the lowest position that
    // still reaches it.
    movePlayer(210, kStandY);
    step();
    movePlayer(410, kStandY);
    step();
    std::vector<Obj_CheckPointOn*> shown = game->all<Obj_CheckPointOn>();
    // Reaching the second flag takes the raised first one away.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->x, 400);
    EXPECT_EQ(shown[0]->y, 160);
    CrushDeath(*player());
    step(Obj_PlayerDie::kRespawnFrames);
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    // The marker sits 16 right of and 16 below the flag: 400 + 16 and 160 + 16.
    EXPECT_EQ(p->xstart, 416);
    EXPECT_EQ(p->ystart, 176);
}

TEST_F(DeathTest, AMarkerAsleepFarBehindIsStillReplaced) {
    REQUIRE_KINDS("oPlayer");
    enterLevel({placed("Obj_CheckPointOff", 2000, 160)}, 2400);
    movePlayer(2010, 100);  // thrown far ahead, in the air
    step(3);                // the view catches up and wakes the flag; the first marker sleeps
    ASSERT_TRUE(game->exists(kindOf<Obj_CheckPointOn>()));
    // Passing true counts sleeping markers too, so a result of 1 means the first marker was
    // removed and is not just out of sight.
    EXPECT_EQ(game->all(kindOf<Obj_Respawn>(), true).size(), 1u);
    CrushDeath(*player());
    step(Obj_PlayerDie::kRespawnFrames);
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->xstart, 2016);
}

TEST_F(DeathTest, TheCheckpointTextRisesThenFadesAway) {
    REQUIRE_KINDS("oPlayer");
    std::ostringstream trace;
    game->setTrace({&trace, {"Obj_CheckPointOn"}, true});
    enterLevel({placed("Obj_CheckPointOff", 200, 160)});
    movePlayer(210, kStandY);
    step();
    // The result points into the list of drawn texts, so it has to be read before the next step
    // draws a new frame.
    auto checkpointText = [&]() -> const DrawnText* {
        for (const DrawnText& t : game->draw().drawnTexts())
            if (t.text == "CHECKPOINT") return &t;
        return nullptr;
    };
    step(20);
    const DrawnText* risen = checkpointText();
    ASSERT_NE(risen, nullptr);
    EXPECT_EQ(risen->x, 216);
    // Half a pixel a frame for 20 frames: 155 - 10 = 145.
    EXPECT_EQ(risen->y, 155 - 0.5 * 20);
    EXPECT_EQ(game->first<Obj_CheckPointOn>()->textAlpha, 1) << "held for 20 frames";
    step(30);  // 0.035 a frame: gone within 29 frames
    EXPECT_EQ(checkpointText(), nullptr);
}

}  // namespace
}  // namespace bh
