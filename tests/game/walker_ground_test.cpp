// Walkers are never put to sleep, but the ground far from the view is; a
// level lays ground that never sleeps under a far walker's beat, and the
// walker walks on it like on any wall block.
#include "scenario.h"

namespace bh {
namespace {

class WalkerGroundTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room = controllerRoom("Room_C1_Lvl9", 6000, 800);
        floorOfBlocks(room, 576);
        place("Obj_Respawn", 100, 560);
    }
    // The walker far from the start, after two seconds of play.
    Entity* farWalkerAfterAWhile() {
        enter();
        step(120);
        std::vector<Entity*> walkers = game->all(kindNamed("Obj_Enemy0"), true);
        return walkers.empty() ? nullptr : walkers.front();
    }
};

TEST_F(WalkerGroundTest, AFarWalkerOnGroundThatNeverSleepsKeepsWalking) {
    place("oBlockNoDeactivation", 3500, 576, 1400, 32);
    place("Obj_Enemy0", 4300, 560);
    Entity* walker = farWalkerAfterAWhile();
    ASSERT_NE(walker, nullptr) << "it fell through the sleeping ground";
    EXPECT_EQ(walker->y, 560);
    EXPECT_NE(walker->x, 4300) << "it walks";
    EXPECT_FALSE(walker->suspended());
}

TEST_F(WalkerGroundTest, AFarWalkerOnSleepingGroundFallsOutOfTheRoom) {
    place("Obj_Enemy0", 4300, 560);
    EXPECT_EQ(farWalkerAfterAWhile(), nullptr);
}

}  // namespace
}  // namespace bh
