// Chapter 4's road: its first level by its replay, through the door into
// the second, by its replay, through that door into the room after it. No
// gold time there: both levels are recorded with a best time within our pace
// goal, no medal, and completed, and no music is started on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/input_script.h"
#include "engine/runner.h"
#include "game/base/save_file.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 60;
constexpr double kPaceGoalSeconds = 60;  // a clean run of a chapter-4 level
constexpr const char* kLevels[] = {"Room_C4_Lvl1", "Room_C4_Lvl2"};

std::vector<ScriptEvent> replayOf(const std::string& room) {
    std::ifstream in(fs::path(BRINKHOP_DATA_DIR) / "rooms" / "replays" / (room + ".input"));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(parseInputScript(text.str(), events, error)) << room << ": " << error;
    return events;
}

class Chapter4RoadTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-road4"};
};

TEST_F(Chapter4RoadTest, BothLevelsByTheirDoorsIntoTheRoomAfter) {
    RunnerOptions run = headlessRun(folder.path(), kLevels[0]);
    run.visitSeeded = true;  // each visit from seed 1, as its replay was made
    run.visitSeed = 1;
    TestWorld world;
    ASSERT_TRUE(world.start(run, gameHooks()));
    Game& game = *world;
    game.playSound("BG_Music3", 10, true);  // what chapter 3 left playing

    std::vector<ScriptEvent> script = replayOf(kLevels[0]);
    std::vector<std::string> rooms = {game.room().name};
    size_t next = 0;
    long long roomStart = 0;
    const long long limit = 2 * static_cast<long long>(kPaceGoalSeconds * kFps);
    for (long long f = 0; f < limit && rooms.back() != "Room_MoreLvlsSoon"; ++f) {
        while (next < script.size() && script[next].frame + roomStart <= f)
            applyScriptEvent(script[next++], game.input, &world.system);
        game.step();
        if (game.room().name == rooms.back()) continue;
        rooms.push_back(game.room().name);
        for (int code : {key::A, key::D, key::Space}) game.input.keyUp(code);
        script = rooms.back() == kLevels[1] ? replayOf(kLevels[1]) : std::vector<ScriptEvent>{};
        next = 0;
        roomStart = f + 1;
    }
    EXPECT_EQ(rooms, (std::vector<std::string>{kLevels[0], kLevels[1], "Room_MoreLvlsSoon"}));
    EXPECT_TRUE(game.soundPlaying("BG_Music3")) << "chapter 4 starts no music of its own";

    SaveFile saves(folder.path());
    SaveAccess save(saves);
    for (const char* room : kLevels) {
        const std::string key = std::string(room).substr(5);
        EXPECT_EQ(save.readReal("Completed", key, 0), 1) << key;
        const double best = save.readReal("Best_Time", key, -1);
        EXPECT_GT(best, 0) << key;
        EXPECT_LE(best, kPaceGoalSeconds) << key;
        EXPECT_EQ(save.readString("Medals", key, ""), "No_Medal") << key;
    }
}

}  // namespace
}  // namespace bh
