// Fade blocks and their markers: a touch from any side, ten frames of
// crumbling while the block still stops the player, one marker per place,
// and the block back while no player exists.
#include "game/mechanics/oFadeBlock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/death.h"
#include "game/core/oPlayer.h"
#include "game/mechanics/Obj_FadeBlockPose.h"
#include "scenario.h"

namespace bh {
namespace {

constexpr double kFloor = 400;
constexpr double kStand = kFloor - 16;
constexpr double kHalfWidth = 7;
constexpr int kRespawnFrames = 35;

class FadeBlockTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room.name = "Room_FadeTest";
        room.width = 4000;
        room.height = 480;
        room.viewWidth = 640;
        room.viewHeight = 480;
        room.viewFollow = "oCamera";
    }
    void floor(double from = 0, double to = 4000) { place("oBlock", from, kFloor, to - from, 80); }
    int markers() { return (int)game->all(kindOf<Obj_FadeBlockPose>(), true).size(); }
    int fadeBlocks() { return (int)game->all(kindOf<oFadeBlock>(), true).size(); }
    oFadeBlock* block() { return game->first<oFadeBlock>(); }

    // Puts the player standing still at (x, y), with the camera and the view
    // there at once, so that the surroundings are awake in the next frame.
    void moveTo(oPlayer& p, double px, double py = kStand) {
        p.x = px;
        p.y = py;
        p.h = p.v = 0;
        Entity* camera = game->first(kindNamed("oCamera"));
        camera->x = px;
        camera->y = py;
        View& view = game->room().view;
        view.x = std::clamp(px - view.w / 2, 0.0, room.width - view.w);
    }
};

// The touch frame is the first of ten: the opacity goes 0.9, 0.8, ... and
// at the tenth step it is 0 and the block is gone, with a marker left in
// its place.
TEST_F(FadeBlockTest, ATouchedBlockIsGoneTenFramesLater) {
    floor(0, 200);
    place("oFadeBlock", 200, kFloor);
    floor(232, 4000);
    enter();
    game->create<oPlayer>(216, kStand);  // standing on the fade block
    oFadeBlock* b = block();
    step();
    ASSERT_EQ(b->fade, 1);
    EXPECT_DOUBLE_EQ(b->imageAlpha, 0.9);
    for (int frame = 2; frame <= 9; ++frame) {
        step();
        ASSERT_NE(block(), nullptr) << "frame " << frame;
    }
    EXPECT_NEAR(b->imageAlpha, 0.1, 1e-9);
    EXPECT_EQ(b->frame, 3) << "the last crumbling image";
    EXPECT_EQ(markers(), 0);
    step();
    EXPECT_EQ(block(), nullptr) << "gone at the tenth frame";
    auto poses = game->all<Obj_FadeBlockPose>();
    ASSERT_EQ(poses.size(), 1u);
    EXPECT_EQ(poses[0]->x, 200);
    EXPECT_EQ(poses[0]->y, kFloor);
    EXPECT_FALSE(poses[0]->visible);
}

TEST_F(FadeBlockTest, AnUntouchedBlockStays) {
    floor();
    place("oFadeBlock", 600, kFloor - 32);
    enter();
    game->create<oPlayer>(200, kStand);
    step(60);
    ASSERT_NE(block(), nullptr);
    EXPECT_EQ(block()->fade, 0);
    EXPECT_EQ(block()->imageAlpha, 1);
}

// A wall of fade blocks stops a running player like any wall until the
// blocks are gone; then the player runs through.
TEST_F(FadeBlockTest, ItStopsThePlayerLikeAWallUntilItIsGone) {
    floor();
    place("oFadeBlock", 400, kFloor - 64, 32, 64);
    enter();
    oPlayer* p = game->create<oPlayer>(300, kStand);
    game->input.keyDown(key::D);
    int frames = 0, againstTheWall = 0;
    while (block()) {
        EXPECT_LE(p->x + kHalfWidth, 400) << "frame " << frames;
        if (p->x + kHalfWidth == 400) ++againstTheWall;
        step();
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(againstTheWall, 10) << "held there while the block faded";
    step(20);
    EXPECT_GT(p->x, 450) << "and runs on";
}

// Jumping into a fade block from below starts it fading; ten frames later
// the way up is open.
TEST_F(FadeBlockTest, ATouchFromBelowOpensTheWayUp) {
    floor();
    place("oFadeBlock", 300, kFloor - 28 - 32 - 8);  // 8 px above the player's head
    enter();
    oPlayer* p = game->create<oPlayer>(316, kStand);
    step();
    game->input.keyDown(key::Space);
    step(3);
    EXPECT_EQ(block()->fade, 1);
    EXPECT_GE(p->bbox().top, block()->bbox().bottom) << "stopped by the block";
    step(12);
    EXPECT_EQ(block(), nullptr);
}

// After a death the blocks that faded anywhere in the level are back
// before the next player comes, even those whose markers were asleep.
TEST_F(FadeBlockTest, FadedBlocksComeBackWhileNoPlayerExists) {
    floor(0, 3000);
    place("oFadeBlock", 3000, kFloor);
    floor(3032, 4000);
    place("Obj_Respawn", 100, kStand);
    enter();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    moveTo(*p, 3016);  // onto the fade block, far from the start
    step(12);
    ASSERT_EQ(fadeBlocks(), 0);
    ASSERT_EQ(markers(), 1);
    moveTo(*p, 200);  // back at the start: the marker falls asleep
    step(5);
    ASSERT_TRUE(game->all(kindOf<Obj_FadeBlockPose>(), true)[0]->suspended());
    RestartDeath(*p);
    step();
    ASSERT_EQ(player(), nullptr);
    step(kRespawnFrames - 5);
    ASSERT_EQ(player(), nullptr) << "still before the respawn";
    auto blocks = game->all(kindOf<oFadeBlock>(), true);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->x, 3000);
    EXPECT_EQ(blocks[0]->y, kFloor);
    EXPECT_EQ(markers(), 1) << "the marker stays";
    step(10);
    EXPECT_NE(player(), nullptr);
}

// The same block fading again and again leaves one marker, not one per
// fade; and a marker brings back one block, however many deaths pass while
// the block sleeps far away.
TEST_F(FadeBlockTest, OneMarkerAndOneBlockPerPlace) {
    floor(0, 3000);
    place("oFadeBlock", 3000, kFloor);
    floor(3032, 4000);
    place("Obj_Respawn", 100, kStand);
    enter();
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE(life);
        oPlayer* p = player();
        ASSERT_NE(p, nullptr);
        moveTo(*p, 3016);
        step(12);
        EXPECT_EQ(fadeBlocks(), 0);
        EXPECT_EQ(markers(), 1);
        RestartDeath(*p);
        step(kRespawnFrames + 2);
    }
    // Now three deaths far from the block: it sleeps, its marker is woken
    // by each death.
    for (int death = 0; death < 3; ++death) {
        step(5);
        RestartDeath(*player());
        step(kRespawnFrames + 2);
    }
    EXPECT_EQ(fadeBlocks(), 1);
    EXPECT_EQ(markers(), 1);
}

// A block brought back by a marker has the size the faded one had.
TEST_F(FadeBlockTest, AWideBlockComesBackWide) {
    floor(0, 200);
    place("oFadeBlock", 200, kFloor, 96, 32);
    floor(296, 4000);
    enter();
    oPlayer* p = game->create<oPlayer>(240, kStand);
    step(12);
    ASSERT_EQ(block(), nullptr);
    RestartDeath(*p);
    step(5);
    ASSERT_NE(block(), nullptr);
    EXPECT_EQ(block()->bbox().right - block()->bbox().left, 96);
}

// Two blocks on one place (a marker brought one while another slept
// there): once both are awake, one of them goes.
TEST_F(FadeBlockTest, TwoBlocksOnOnePlaceBecomeOne) {
    floor();
    place("oFadeBlock", 600, kFloor - 32);
    place("oFadeBlock", 600, kFloor - 32);
    enter();
    step();
    EXPECT_EQ(fadeBlocks(), 1);
}

}  // namespace
}  // namespace bh
