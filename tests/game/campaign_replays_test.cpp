// Every replay in rooms/replays/ is played as a level designer would play
// it: the headless runner with the game's own set-up, seed 1, starting in
// the replay's room. Each must reach the door within its level's gold
// time, so the save file holds the completed mark and a gold medal.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/runner.h"
#include "game/progress/level_completion.h"
#include "game/shell/save_file.h"
#include "game/shell/setup.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 60;
constexpr int kSpareFrames = 300;  // the door's fade into the next room, and some

fs::path replayFolder() { return fs::path(BRINKHOP_DATA_DIR) / "rooms" / "replays"; }

// Room names of the replays there are, in name order.
std::vector<std::string> replayedRooms() {
    std::vector<std::string> rooms;
    if (!fs::is_directory(replayFolder())) return rooms;
    for (const auto& entry : fs::directory_iterator(replayFolder()))
        if (entry.path().extension() == ".input") rooms.push_back(entry.path().stem().string());
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

class ReplayTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brinkhop-replay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saveDir = pattern;
    }
    void TearDown() override {
        setSaveFolder("");
        fs::remove_all(saveDir);
    }
    fs::path saveDir;
};

TEST_P(ReplayTest, ReachesTheDoorWithinTheGoldTime) {
    const std::string room = GetParam();
    const std::string key = levelKeyOfRoom(room);
    const double gold = GoldTime(key);
    ASSERT_GT(gold, 0) << room << " has no gold time";

    RunnerOptions o;
    o.headless = true;
    o.seeded = true;
    o.seed = 1;
    o.room = room;
    o.saveDir = saveDir.string();
    o.inputFile = (replayFolder() / (room + ".input")).string();
    o.frames = static_cast<long long>(gold * kFps) + kSpareFrames;
    RunnerHooks hooks;
    hooks.setup = setupGame;
    ASSERT_EQ(runHeadless(o, hooks), 0);

    setSaveFolder(saveDir.string());
    SaveAccess save;
    EXPECT_EQ(save.readReal("Completed", key, 0), 1) << room << ": the door was not reached";
    double best = save.readReal("Best_Time", key, -1);
    EXPECT_GT(best, 0);
    EXPECT_LE(best, gold);
    EXPECT_EQ(save.readString("Medals", key, ""), "Gold");
}

INSTANTIATE_TEST_SUITE_P(Rooms, ReplayTest, ::testing::ValuesIn(replayedRooms()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayTest);

}  // namespace
}  // namespace bh
