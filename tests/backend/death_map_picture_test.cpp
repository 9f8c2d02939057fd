// The death map: a small level drawn whole, with a heat of red where its
// kept deaths gather and nothing of the player or the HUD.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backend/sdl/sdl_platform.h"
#include "engine/runner.h"
#include "tests/backend/picture.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// 640 x 360 shows at twice its size in the 1280 x 720 picture.
constexpr int kRoomW = 640, kRoomH = 360, kScale = 2;

bool reddish(Color c) { return c.r > c.g + 40 && c.r > c.b + 40; }

TEST(DeathMapPicture, ShowsTheHeatWhereDeathsGather) {
    TempFolder folder{"brinkhop-deathmap"};
    fs::create_directories(folder.path() + "/runs");
    {
        std::ofstream deaths(folder.path() + "/runs/C1_Lvl1.deaths");
        for (int i = 0; i < 6; ++i) deaths << "Room_C1_Lvl1 " << 100 + i << " 200 CrushSound " << i << "\n";
        deaths << "Room_C1_Lvl1 500 100 FallSound 9\n";
    }
    std::string error;
    std::unique_ptr<SdlDraw> draw = makeOffscreenDraw(kScreenWidth, kScreenHeight, error);
    ASSERT_TRUE(draw) << error;
    TestWorld world;
    world.useBackends(draw.get());
    RunnerOptions run = headlessRun(folder.path(), "");
    run.deathMap = "C1_Lvl1";
    Game& g = world.make(run);
    // A small level in place of the game's own first level.
    RoomData room = controllerRoom("Room_C1_Lvl1", kRoomW, kRoomH);
    floorOfBlocks(room, 300);
    room.objects.push_back(placed("Obj_Respawn", 300, 260));
    g.addRoom(room);
    ASSERT_TRUE(startGame(g, run, gameHooks()));
    world.step();
    EXPECT_FALSE(g.exists(kindNamed("oPlayer")));
    const std::string png = folder.path() + "/map.png";
    ASSERT_TRUE(draw->screenshot(png));
    Picture pic(png);
    ASSERT_NE(pic.surface, nullptr);

    const Color cluster = pic.at(102 * kScale, 200 * kScale);
    const Color lone = pic.at(500 * kScale, 100 * kScale);
    EXPECT_TRUE(reddish(cluster));
    EXPECT_TRUE(reddish(lone));
    // Around the mark the heat of six deaths is deeper than that of one.
    const Color clusterHeat = pic.at(102 * kScale + 12, 200 * kScale);
    const Color loneHeat = pic.at(500 * kScale + 12, 100 * kScale);
    EXPECT_TRUE(reddish(clusterHeat));
    EXPECT_GT(clusterHeat.r - clusterHeat.g, loneHeat.r - loneHeat.g);
    // Far from every death there is no red; the floor is drawn.
    EXPECT_FALSE(reddish(pic.at(320 * kScale, 50 * kScale)));
    EXPECT_FALSE(reddish(pic.at(320 * kScale, 280 * kScale)));
    const Color floor = pic.at(320 * kScale, 310 * kScale);
    EXPECT_GT(floor.r + floor.g + floor.b, 60);
    fs::remove(png);
}

}  // namespace
}  // namespace bh
