// Push blocks: falling, sliding, riding and crushing, with the real player.
#include "game/mechanics/oPushBlock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/Obj_PlayerDie.h"
#include "game/core/oPlayer.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloor = 400;          // top of the floor
constexpr double kStand = kFloor - 16;  // the player's y standing on the floor
constexpr double kHalfWidth = 7;        // the player's box reaches 7 px left and right of x

class PushBlockTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room.name = "Room_PushTest";
        room.width = 1600;
        room.height = 480;
    }
    void floor() { place("oBlock", 0, kFloor, room.width, 80); }
};

TEST_F(PushBlockTest, FallsNoFasterThanSixteenAndLands) {
    floor();
    place("oPushBlock", 500, 0);
    enter();
    oPushBlock* b = game->first<oPushBlock>();
    double fastest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        fastest = std::max(fastest, b->v);
    }
    EXPECT_EQ(fastest, 16);
    EXPECT_EQ(b->v, 0);
    EXPECT_EQ(b->bbox().bottom, kFloor);
}

TEST_F(PushBlockTest, TwoBlocksInARowMoveTogetherAtThePlayersSpeed) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    place("oPushBlock", 332, kFloor - 32);
    enter();
    oPlayer* p = game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(40);
    auto blocks = game->all<oPushBlock>();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_GT(blocks[0]->x, 360);
    double gap = blocks[1]->x - (blocks[0]->x + 32);
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 6) << "the front block keeps within a frame's step of the row";
    EXPECT_EQ(p->x + kHalfWidth, blocks[0]->x);
}

TEST_F(PushBlockTest, ABlockOnTopRidesAlong) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    place("oPushBlock", 300, kFloor - 64);
    enter();
    game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(30);
    auto blocks = game->all<oPushBlock>();
    EXPECT_GT(blocks[0]->x, 320);
    EXPECT_EQ(blocks[1]->x, blocks[0]->x);
    EXPECT_EQ(blocks[1]->bbox().bottom, blocks[0]->y);
}

TEST_F(PushBlockTest, ADroppedBlockCrushesThePlayer) {
    floor();
    place("oPushBlock", 200 - 16, 100);
    enter();
    game->create<oPlayer>(200, kStand);
    step(40);
    EXPECT_EQ(game->first<oPlayer>(), nullptr);
    auto deaths = game->all<Obj_PlayerDie>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, "CrushSound");
    EXPECT_EQ(game->globals.Deaths, 1);
}

// The trap of the test level: the lower crate slides out under a hanging
// wall, the upper one is held back by it and drops on the player behind.
TEST_F(PushBlockTest, PushingTheLowerCrateOutDropsTheUpperOneOnThePlayer) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    place("oPushBlock", 300, kFloor - 64);
    place("oBlock", 332, 0, 32, kFloor - 32);  // hangs down to the top of the lower crate
    enter();
    game->create<oPlayer>(300 - kHalfWidth - 1, kStand);
    game->input.keyDown(key::D);
    step(60);
    EXPECT_EQ(game->first<oPlayer>(), nullptr);
    EXPECT_EQ(game->count(kindOf<Obj_PlayerDie>()), 1);
}

TEST_F(PushBlockTest, TheTestLevelsCrusherKills) {
    std::string error;
    ASSERT_TRUE(game->start("Room_C1_Lvl1", error)) << error;
    step();
    oPushBlock* lower = nullptr;  // asleep far from the start
    for (Entity* e : game->all(kindOf<oPushBlock>(), true))
        if (!lower || e->y > lower->y) lower = static_cast<oPushBlock*>(e);
    ASSERT_NE(lower, nullptr);
    oPlayer* p = game->first<oPlayer>();
    ASSERT_NE(p, nullptr);
    p->x = lower->x - kHalfWidth - 1;
    p->y = lower->bbox().bottom - 16;
    game->input.keyDown(key::D);
    step(90);
    auto deaths = game->all<Obj_PlayerDie>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, "CrushSound");
}

TEST_F(PushBlockTest, ARiderGoesDownWithItsBlock) {
    place("oBlock", 0, kFloor, 200, 80);  // a ledge ends at x = 200
    place("oBlock", 0, 460, room.width, 20);
    place("oPushBlock", 250, 100);
    enter();
    oPushBlock* b = game->first<oPushBlock>();
    oPlayer* p = game->create<oPlayer>(266, 100 - 16);
    step(2);
    for (int i = 0; i < 20; ++i) {
        step();
        ASSERT_NE(game->first<oPlayer>(), nullptr);
        EXPECT_EQ(p->bbox().bottom, b->y) << "frame " << i;
    }
}

TEST_F(PushBlockTest, ABlockThatLeavesTheRoomIsRemoved) {
    place("oPushBlock", 500, 300);
    enter();
    step(60);
    EXPECT_EQ(game->count(kindOf<oPushBlock>()), 0);
}

TEST_F(PushBlockTest, TypeChoosesTheImage) {
    floor();
    place("oPushBlock", 300, kFloor - 32);
    room.objects.back().settings.push_back({"Type", 1LL});
    place("oPushBlock", 600, kFloor - 32);
    enter();
    step();
    auto blocks = game->all<oPushBlock>();
    EXPECT_EQ(game->assets.info(blocks[0]->sprite).name, "sPushBlockLarge");
    EXPECT_EQ(game->assets.info(blocks[1]->sprite).name, "sPushBlock");
}

}  // namespace
}  // namespace bh
