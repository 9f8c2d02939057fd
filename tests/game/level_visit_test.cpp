// Every level visit starts from a seed of its own: the visit depends only on
// that seed and the input from the room's first frame, not on what was
// played before it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/game.h"
#include "game/core/level_visit.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

constexpr const char* kBossRoom = "Room_C1_Lvl10";  // the boss draws at every turn
constexpr int kVisitFrames = 400;

// Where the player, the boss and its parts and shots are, and the generator's next draw.
std::string snapshot(Game& g) {
    std::ostringstream out;
    for (const char* kind : {"oPlayer", "Obj_Boss0", "Obj_Boss0_HandL", "Obj_Boss0_HandR", "Obj_Boss0_Laser",
                             "Obj_BulletDivisionBlue", "oBlood"})
        for (Entity* e : g.all(kindNamed(kind))) out << kind << ' ' << e->x << ' ' << e->y << '\n';
    out << "next draw " << g.rng.next();
    return out.str();
}

// Steps until the room is `room` (at most a few frames of room change).
void stepInto(TestWorld& w, const std::string& room) {
    for (int i = 0; i < 5 && w->room().name != room; ++i) w.step();
    ASSERT_EQ(w->room().name, room);
}

class LevelVisitTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-visit"};
    std::string sub(const std::string& name) const { return folder.path() + "/" + name; }
};

TEST_F(LevelVisitTest, ARunStartedInALevelVisitsItFromItsSeed) {
    RunnerOptions run = headlessRun(folder.path(), kBossRoom);
    run.seed = 9;
    TestWorld w;
    ASSERT_TRUE(w.start(run, gameHooks()));
    EXPECT_TRUE(levelVisits(*w).inVisit);
    EXPECT_EQ(levelVisits(*w).seed, 9u);
    EXPECT_EQ(levelVisits(*w).firstFrame, 0);
}

TEST_F(LevelVisitTest, TheSameSeedGivesTheSameVisitWhateverWasPlayedBefore) {
    TestWorld direct;
    ASSERT_TRUE(direct.start(headlessRun(sub("a"), kBossRoom), gameHooks()));
    direct.step(kVisitFrames);
    const std::string expected = snapshot(*direct);

    // Other play first: menus, frames and draws of every kind.
    for (int earlier : {1, 137}) {
        RunnerOptions run = headlessRun(sub("b" + std::to_string(earlier)), "Room_Menu");
        run.seed = 1000 + earlier;
        TestWorld later;
        ASSERT_TRUE(later.start(run, gameHooks()));
        later.step(earlier);
        for (int i = 0; i < earlier; ++i) later->rng.next();
        levelVisits(*later).nextVisit = 1;
        later->gotoRoom(kBossRoom);
        stepInto(later, kBossRoom);
        EXPECT_EQ(levelVisits(*later).seed, 1u);
        EXPECT_EQ(levelVisits(*later).firstFrame, later->frameNumber());
        later.step(kVisitFrames);
        EXPECT_EQ(snapshot(*later), expected) << "after " << earlier << " frames of other play";
    }
}

TEST_F(LevelVisitTest, EachLaterVisitDrawsAFreshSeedAndEveryVisitSeedFixesThemAll) {
    TestWorld w;
    ASSERT_TRUE(w.start(headlessRun(folder.path(), "Room_Menu"), gameHooks()));
    EXPECT_FALSE(levelVisits(*w).inVisit);
    w->gotoRoom(kBossRoom);
    stepInto(w, kBossRoom);
    const uint64_t first = levelVisits(*w).seed;
    w->gotoRoom("Room_Menu");
    stepInto(w, "Room_Menu");
    EXPECT_FALSE(levelVisits(*w).inVisit);
    w->gotoRoom(kBossRoom);
    stepInto(w, kBossRoom);
    EXPECT_NE(levelVisits(*w).seed, first);

    RunnerOptions fixed = headlessRun(sub("fixed"), "Room_Menu");
    fixed.visitSeeded = true;
    fixed.visitSeed = 77;
    TestWorld f;
    ASSERT_TRUE(f.start(fixed, gameHooks()));
    for (int visit = 0; visit < 2; ++visit) {
        f->gotoRoom(kBossRoom);
        stepInto(f, kBossRoom);
        EXPECT_EQ(levelVisits(*f).seed, 77u);
        f->gotoRoom("Room_Menu");
        stepInto(f, "Room_Menu");
    }
    // A kept run played back keeps its own seed all the same.
    levelVisits(*f).nextVisit = 5;
    f->gotoRoom(kBossRoom);
    stepInto(f, kBossRoom);
    EXPECT_EQ(levelVisits(*f).seed, 5u);
}

}  // namespace
}  // namespace bh
