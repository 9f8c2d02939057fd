// Two games in one process are two worlds: what one of them changes (its
// variables, a key its pad holds, its Steam stand-in, its save folder and
// file, the frame its pause menu was last closed in) the other never sees.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/game.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/base/steam_client.h"
#include "game/core/gamepad.h"
#include "game/shell/Obj_Pausa.h"
#include "game/shell/setup.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// A game set up as the app sets one up, saving in a folder of its own, in
// a level room with its controller.
struct World {
    TempFolder folder{"brinkhop-world"};
    const fs::path saveDir = folder.path();
    TestWorld world;  // after its save folder: ends before it

    explicit World(const char* name) {
        world.make(headlessOptions());
        RunnerOptions run = headlessRun(saveDir.string(), "");
        setupGame(*world, run);
        std::string error;
        RoomData room = controllerRoom(std::string("Room_C1_Lvl") + name, kScreenWidth, kScreenHeight);
        floorOfBlocks(room, 600);
        EXPECT_TRUE(world.enter(std::move(room), error)) << error;
    }
    Game& game() { return *world; }
};

class TwoWorldsTest : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("BRINKHOP_STEAM"); }
    void stepBoth(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            one.world.step();
            other.world.step();
        }
    }
    World one{"1"}, other{"2"};
};

TEST_F(TwoWorldsTest, MoneyIsEachWorldsOwn) {
    globals(one.game()).Money = 120;
    globals(one.game()).Deaths = 3;
    stepBoth();
    EXPECT_EQ(globals(other.game()).Money, 0);
    EXPECT_EQ(globals(other.game()).Deaths, 0);
    EXPECT_EQ(globals(one.game()).Money, 120);
}

TEST_F(TwoWorldsTest, AKeyOnePadHoldsIsNotHeldInTheOther) {
    for (World* w : {&one, &other}) w->game().input.padConnected(0, true);
    one.game().input.padButton(0, PadButton::DpRight, true);
    stepBoth(2);
    EXPECT_TRUE(padHoldsKey(one.game(), key::D));
    EXPECT_TRUE(one.game().input.held(key::D));
    EXPECT_FALSE(padHoldsKey(other.game(), key::D));
    EXPECT_FALSE(other.game().input.held(key::D));

    // The other pad pulled out lets go only of what that pad held.
    other.game().input.padConnected(0, false);
    stepBoth();
    EXPECT_TRUE(padHoldsKey(one.game(), key::D));
    EXPECT_TRUE(one.game().input.held(key::D));
}

TEST_F(TwoWorldsTest, TheSteamStandInsAreApart) {
    ASSERT_NE(&steamClient(one.game()), &steamClient(other.game()));
    EXPECT_TRUE(steamClient(one.game()).setAchievement("ACH_FIRST_JUMP"));
    EXPECT_TRUE(steamClient(one.game()).getAchievement("ACH_FIRST_JUMP"));
    EXPECT_FALSE(steamClient(other.game()).getAchievement("ACH_FIRST_JUMP"));

    useSteamClient(one.game(), nullptr);  // no Steam in the first world
    EXPECT_FALSE(steamClient(one.game()).isCloudEnabledForApp());
    EXPECT_TRUE(steamClient(other.game()).isCloudEnabledForApp());
}

TEST_F(TwoWorldsTest, EachWorldSavesInItsOwnFolder) {
    EXPECT_EQ(saveFile(one.game()).folder(), one.saveDir.string());
    EXPECT_EQ(saveFile(other.game()).folder(), other.saveDir.string());
    {
        SaveAccess save(one.game());
        save.write("Config", "Money", 75);
    }
    EXPECT_EQ(SaveAccess(other.game()).readReal("Config", "Money", -1), 0);

    saveFile(one.game()).setFolder((one.saveDir / "elsewhere").string());
    EXPECT_EQ(saveFile(other.game()).folder(), other.saveDir.string());
}

TEST_F(TwoWorldsTest, APauseClosedInOneWorldDoesNotBlockTheOther) {
    stepBoth(3);
    openPauseMenu(one.game());
    one.world.step();
    other.world.step();
    ASSERT_EQ(one.game().frameNumber(), other.game().frameNumber());
    resumeFromPause(one.game());
    openPauseMenu(one.game());  // in the frame it closed: not again
    openPauseMenu(other.game());
    EXPECT_FALSE(one.game().exists(kindOf<Obj_Pausa>()));
    EXPECT_TRUE(other.game().exists(kindOf<Obj_Pausa>()));
}

}  // namespace
}  // namespace bh
