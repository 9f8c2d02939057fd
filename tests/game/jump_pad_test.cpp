// Jump pads: a press and a release inside the pad each launch the player
// and count a jump, on the ground or in the air; the pad's launch wins over
// a ground jump of the same frame.
#include "game/mechanics/Obj_Jumper.h"

#include <gtest/gtest.h>

#include "game/core/oPlayer.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloor = 400;
constexpr double kStand = kFloor - 16;
constexpr double kPadLaunch = -9;  // -(jumpHeight + 2) with no zone

class JumpPadTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room.name = "Room_JumpPadTest";
        room.width = 1600;
        room.height = 480;
        place("oBlock", 0, kFloor, room.width, 80);
    }
    void pad() { place("Obj_Jumper", 400, kFloor - 256, 64, 256); }
    double savedJumps() { return SaveAccess(saves).readReal("Config", "JumpsPerformed", 0); }
};

// A jump off the ground inside the pad counts twice, the player's and the
// pad's, and takes off at the pad's speed; letting go of jump inside the pad
// launches and counts once more.
TEST_F(JumpPadTest, APressAndAReleaseEachLaunchAndCount) {
    pad();
    enter();
    oPlayer* p = game->create<oPlayer>(432, kStand);
    step();
    game->input.keyDown(key::Space);
    step();
    EXPECT_EQ(p->v, kPadLaunch);
    EXPECT_EQ(p->state, oPlayer::JUMP);
    EXPECT_EQ(globals(*game).JumpsPerformed, 2);
    EXPECT_EQ(savedJumps(), 2);
    step(3);
    game->input.keyUp(key::Space);
    step();
    EXPECT_EQ(p->v, kPadLaunch) << "launched again, not cut short";
    EXPECT_EQ(globals(*game).JumpsPerformed, 3);
    EXPECT_EQ(savedJumps(), 3);
}

// The pad acts after every update, so it does not matter whether the player
// was made before it (the level's first player) or after (a respawn).
TEST_F(JumpPadTest, ThePadsLaunchHoldsWhicheverWasMadeFirst) {
    for (bool playerFirst : {true, false}) {
        SCOPED_TRACE(playerFirst);
        makeGame();
        room.objects.resize(1);  // the floor
        if (playerFirst) {
            place("Obj_Respawn", 432, kStand);
            pad();
        } else {
            pad();
            place("Obj_Respawn", 432, kStand);
        }
        enter();
        step();
        game->input.keyDown(key::Space);
        step();
        EXPECT_EQ(player()->v, kPadLaunch);
        game->input.keyUp(key::Space);
        step();
    }
}

// In the air the pad is a second jump (or a third): each press lifts.
TEST_F(JumpPadTest, InTheAirAPressLaunches) {
    pad();
    enter();
    oPlayer* p = game->create<oPlayer>(432, kFloor - 200);
    step(2);
    ASSERT_FALSE(p->onGround);
    game->input.keyDown(key::Space);
    step();
    EXPECT_EQ(p->v, kPadLaunch);
    EXPECT_EQ(globals(*game).JumpsPerformed, 1) << "the pad's only: no ground jump in the air";
}

TEST_F(JumpPadTest, OutsideThePadNothingHappens) {
    pad();
    enter();
    oPlayer* p = game->create<oPlayer>(200, kFloor - 200);
    step(2);
    game->input.keyDown(key::Space);
    step();
    game->input.keyUp(key::Space);
    step();
    EXPECT_GT(p->v, 0);
    EXPECT_EQ(globals(*game).JumpsPerformed, 0);
}

// The pad's launch uses the player's jump speed, which a zone scales.
TEST_F(JumpPadTest, ABoostZoneScalesTheLaunch) {
    pad();
    place("Obj_Potenciador", 400, kFloor - 256, 64, 256);
    enter();
    oPlayer* p = game->create<oPlayer>(432, kFloor - 200);
    step(2);
    game->input.keyDown(key::Space);
    step();
    EXPECT_DOUBLE_EQ(p->v, -(7 * 1.6 + 2));
}

}  // namespace
}  // namespace bh
