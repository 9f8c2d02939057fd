// The reactive-blocks test room, played through from the start to the door
// by a simple player: run right, let the springs throw it up the ladder,
// run over the fade-block bridge, tap jump up the jump-pad column, push the
// crate into the saw before the door.
#include <gtest/gtest.h>

#include <string>

#include "game/core/Obj_CheckPointOff.h"
#include "game/core/oPlayer.h"
#include "game/mechanics/Obj_Jumper.h"
#include "game/mechanics/Obj_Sierra.h"
#include "game/mechanics/oFadeBlock.h"
#include "game/mechanics/oPushBlock.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr const char* kRoom = "Room_Test_Blocks";
constexpr double kLedgeTop = 256;    // the high ledge beyond the jump pad
constexpr double kHighEnough = 170;  // feet this high in the pad clear the gap to the ledge
constexpr int kTapFrames = 3;        // jump held and let go for this long, in turn

class BlocksRoomTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        std::string error;
        ASSERT_TRUE(loadGameRoom(kRoom, data, error)) << error;
        enter(kRoom);
    }
    bool inPad(const oPlayer& p) { return p.placeMeeting(p.x, p.y, kindOf<Obj_Jumper>()); }
    void hold(int k, bool down) {
        if (down == game->input.held(k)) return;
        down ? game->input.keyDown(k) : game->input.keyUp(k);
    }
    RoomData data;
};

TEST_F(BlocksRoomTest, APlayerGetsFromTheStartToTheDoorWithoutDying) {
    double door = placedX(data, "Obj_Door");  // placed whether or not the game has the kind
    ASSERT_GT(door, 0) << "the room ends with a door";
    ASSERT_GT(game->count(kindOf<oFadeBlock>()), 0);
    ASSERT_EQ(game->all(kindOf<Obj_Sierra>(), true).size(), 1u);
    ASSERT_EQ(game->all(kindOf<oPushBlock>(), true).size(), 1u);
    int frame = 0;
    for (; frame < 3000; ++frame) {
        oPlayer* p = player();
        ASSERT_NE(p, nullptr) << "died at frame " << frame;
        if (p->x >= door - 16) break;
        // In the pad: stand still under the ledge and tap jump until high
        // enough, then drift right onto the ledge, still tapping.
        bool climbing = inPad(*p) && p->bbox().bottom > kLedgeTop;
        bool high = p->bbox().bottom <= kHighEnough;
        hold(key::D, !climbing || high);
        hold(key::Space, inPad(*p) && !high && (frame / kTapFrames) % 2 == 0);
        step();
    }
    EXPECT_LT(frame, 3000) << "never reached the door";
    EXPECT_EQ(globals(*game).Deaths, 0);
    EXPECT_EQ(game->all(kindOf<Obj_CheckPointOff>(), true).size(), 0u) << "every checkpoint passed";
    EXPECT_LT(game->all(kindOf<oFadeBlock>(), true).size(), 8u) << "the bridge crumbled behind the player";
    EXPECT_EQ(game->all(kindOf<Obj_Sierra>(), true).size(), 0u) << "the crate broke the saw";
    EXPECT_EQ(game->all(kindOf<oPushBlock>(), true).size(), 0u);
}

}  // namespace
}  // namespace bh
