// Each race course can be run to its goal: a simple robot holds right and
// jumps at walls, gaps and hazards ahead (walking onto springs, waiting for a
// saw sliding away), each life judging distances a little differently, and
// must reach the goal within a time limit, however often it dies on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "game/base/oParSolid.h"
#include "game/splitscreen/Obj_DividedScreen_Race.h"
#include "game/splitscreen/oPlayer_Multiplayer.h"
#include "scenario.h"

namespace bh {

namespace {

class CourseRobot {
public:
    explicit CourseRobot(Game& g) : g(g) {}

    // Sets the keys for this frame.
    static oPlayer_Multiplayer* playerOne(Game& g) {
        for (oPlayer_Multiplayer* p : g.all<oPlayer_Multiplayer>())
            if (p->PlayerNumb == 1) return p;
        return nullptr;
    }
    void press() {
        oPlayer_Multiplayer* p = playerOne(g);
        if (!p) {
            if (alive) ++lives;  // another life, tried a little differently
            alive = false;
            return release();
        }
        alive = true;
        const double reach = 40 + (lives * 13) % 45;
        const int fullJump = 14 + (lives * 5) % 8;
        // A saw sliding away ahead: wait for it to come back.
        bool waitForSaw = false;
        for (Entity* e : g.all(Kinds::registry().find("Obj_Sierra"))) {
            auto last = lastX.find(e->id);
            const bool away = last != lastX.end() && e->x > last->second;
            lastX[e->id] = e->x;
            waitForSaw |= away && e->x > p->x && e->x < p->x + 200 && std::abs(e->y - p->y) < 60;
        }
        set(key::D, !waitForSaw);
        const KindId solid = kindOf<oParSolid>();
        const bool onGround = p->placeMeeting(p->x, p->y + 1, solid);
        if (jumpLeft > 0 && --jumpLeft == 0) set(key::Space, false);
        if (!onGround || jumpLeft > 0) return;
        if (near("oSpring", *p, 70)) return;  // let it launch us
        const bool wall = p->placeMeeting(p->x + 18, p->y, solid);
        bool gap = true;
        for (double dy = 1; dy <= 40 && gap; dy += 8) gap = !p->placeMeeting(p->x + 22, p->y + dy, solid);
        const bool hazard = near("Obj_Pinchos", *p, reach) || near("Obj_Sierra", *p, reach) ||
                            near("Obj_Lava", *p, reach) || near("Obj_LavaUP", *p, reach);
        // A hop up a step; a full jump over a gap or a hazard.
        if (wall || gap || hazard) {
            set(key::Space, true);
            jumpLeft = gap || hazard ? fullJump : 9;
        }
    }

private:
    bool near(const char* kind, const Entity& p, double reach) {
        for (Entity* e : g.all(Kinds::registry().find(kind))) {
            const Box& b = e->bbox();
            if (b.right > p.x - 8 && b.left < p.x + reach && b.top < p.y + 24 && b.bottom > p.y - 90)
                return true;
        }
        return false;
    }
    void release() {
        set(key::D, false);
        set(key::Space, false);
        jumpLeft = 0;
    }
    void set(int k, bool down) {
        if (down == g.input.held(k)) return;
        if (down) g.input.keyDown(k);
        else g.input.keyUp(k);
    }
    Game& g;
    int jumpLeft = 0;
    int lives = 0;
    bool alive = false;
    std::map<int, double> lastX;  // each saw's x in the frame before
};

}  // namespace

class RaceCourseRun : public ScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(RaceCourseRun, ARobotReachesTheGoal) {
    makeGame();
    Globals& vars = globals(*game);
    vars.Controls = "OneKeyboard";
    vars.CharacterP1 = "Tobo";
    vars.ControlsP1 = "Keyboard";
    vars.CharacterP2 = "Rask";
    vars.ControlsP2 = "GamePad0";
    enter(raceRoomOfRound(GetParam() - 1));
    CourseRobot robot(*game);
    constexpr int kLimit = 60 * 60 * 3;  // three minutes of play
    int frame = 0;
    Obj_DividedScreen_Race* race = nullptr;
    for (; frame < kLimit; ++frame) {
        robot.press();
        step();
        race = game->first<Obj_DividedScreen_Race>();
        if (!race || race->State >= Obj_DividedScreen_Race::Finished) break;
    }
    ASSERT_TRUE(race);
    auto* p = CourseRobot::playerOne(*game);
    EXPECT_EQ(race->Winners, 1) << "stuck at x " << (p ? (double)p->x : -1.0) << " y "
                                << (p ? (double)p->y : -1.0) << " after " << frame << " frames, deaths "
                                << race->Deaths[0];
}

INSTANTIATE_TEST_SUITE_P(Courses, RaceCourseRun, ::testing::Values(1, 2, 3));

}  // namespace bh
