// Every campaign level is proven beatable: its replay in rooms/replays/ is
// played as a level designer would play it (the headless runner with the
// game's own set-up, seed 1, starting in the level) and must reach the door
// within the level's gold time, so the save file holds the completed mark
// and a gold medal. A level whose gold time no win can reach is won within
// our pace goal for it instead and keeps "No_Medal". And none is trivial:
// holding right and jumping on a steady beat finishes no level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/runner.h"
#include "game/base/save_file.h"
#include "game/progress/level_completion.h"
#include "tests/support/case_names.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 60;
constexpr int kSpareFrames = 300;  // the door's fade into the next room, and some

fs::path dataDir() { return fs::path(BRINKHOP_DATA_DIR); }
fs::path replayFolder() { return dataDir() / "rooms" / "replays"; }

// The campaign's level rooms, as the room order lists them.
std::vector<std::string> campaignLevels() {
    std::ifstream order(dataDir() / "rooms" / "order.txt");
    static const std::regex level("Room_C[0-9]_Lvl[0-9]+");
    std::vector<std::string> levels;
    for (std::string line; std::getline(order, line);)
        if (std::regex_match(line, level)) levels.push_back(line);
    return levels;
}

// The levels, and any other room that has a replay.
std::vector<std::string> replayedRooms() {
    std::vector<std::string> rooms = campaignLevels();
    if (fs::is_directory(replayFolder()))
        for (const auto& entry : fs::directory_iterator(replayFolder()))
            if (entry.path().extension() == ".input" &&
                std::find(rooms.begin(), rooms.end(), entry.path().stem().string()) == rooms.end())
                rooms.push_back(entry.path().stem().string());
    return rooms;
}

class LevelRun : public ::testing::TestWithParam<std::string> {
protected:
    // Plays `room` headless from its start with the script `input` for the
    // gold time and the door's fade; returns the runner's exit code.
    int play(const std::string& room, const fs::path& input, double seconds) {
        RunnerOptions o;
        o.headless = true;
        o.seeded = true;
        o.seed = 1;
        o.room = room;
        o.saveDir = saveDir.string();
        o.inputFile = input.string();
        o.frames = static_cast<long long>(seconds * kFps) + kSpareFrames;
        return runHeadless(o, gameHooks());
    }
    double saved(const char* section, const std::string& key) {
        SaveFile saves(saveDir.string());
        SaveAccess save(saves);
        return save.readReal(section, key, -1);
    }
    TempFolder folder{"brinkhop-replay"};
    const fs::path saveDir = folder.path();
};

// ICY's fight (C3_Lvl10, gold time 1 s) needs six throws by the spikes of
// 42 frames each, and the boss's lying after each, so its fastest win is
// far over the 1.5 s that even a copper medal asks for: it never earns a
// medal. Its replay must win within this many seconds.
struct PaceGoal {
    const char* room;
    double seconds;
};
constexpr PaceGoal kBeyondAnyMedal[] = {{"Room_C3_Lvl10", 180}};

// The pace goal of a level no win can earn a medal in; 0 for the others.
double paceGoalOf(const std::string& room) {
    for (const PaceGoal& goal : kBeyondAnyMedal)
        if (room == goal.room) return goal.seconds;
    return 0;
}

using ReplayTest = LevelRun;

TEST_P(ReplayTest, ReachesTheDoorWithinTheGoldTime) {
    const std::string room = GetParam();
    const std::string key = levelKeyOfRoom(room);
    const double gold = GoldTime(key);
    ASSERT_GT(gold, 0) << room << " has no gold time";
    const fs::path replay = replayFolder() / (room + ".input");
    ASSERT_TRUE(fs::exists(replay)) << room << " has no replay";

    const double pace = paceGoalOf(room);
    ASSERT_EQ(play(room, replay, pace > 0 ? pace : gold), 0);
    EXPECT_EQ(saved("Completed", key), 1) << room << ": the door was not reached";
    double best = saved("Best_Time", key);
    EXPECT_GT(best, 0);
    EXPECT_GE(saved("Best_Deaths", key), 0);
    SaveFile saves(saveDir.string());
    SaveAccess save(saves);
    if (pace > 0) {
        EXPECT_LE(best, pace);
        EXPECT_GT(best, 1.5 * gold) << room << " was won fast enough for a medal";
        EXPECT_EQ(save.readString("Medals", key, ""), "No_Medal");
        return;
    }
    EXPECT_LE(best, gold);
    EXPECT_EQ(save.readString("Medals", key, ""), "Gold");
}

INSTANTIATE_TEST_SUITE_P(Rooms, ReplayTest, ::testing::ValuesIn(replayedRooms()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayTest);

// Hold right from the first frame and press jump every `every` frames,
// holding it `hold` frames.
struct Beat {
    int every, hold;
};
constexpr Beat kBeats[] = {{15, 8}, {30, 20}, {50, 25}};

using NaiveInputTest = LevelRun;

TEST_P(NaiveInputTest, HoldingRightAndJumpingOnABeatDoesNotFinish) {
    const std::string room = GetParam();
    const std::string key = levelKeyOfRoom(room);
    const double gold = GoldTime(key);
    // The copper limit: a run this slow would still earn a medal; where no
    // run earns one, the pace goal.
    const double seconds = paceGoalOf(room) > 0 ? paceGoalOf(room) : gold * 1.5;
    for (const Beat& beat : kBeats) {
        const fs::path input = saveDir / "naive.input";
        {
            std::ofstream out(input);
            out << "0 press D\n";
            const long long frames = static_cast<long long>(seconds * kFps);
            for (long long f = 1; f < frames; f += beat.every)
                out << f << " press SPACE\n" << f + beat.hold << " release SPACE\n";
        }
        ASSERT_EQ(play(room, input, seconds), 0);
        EXPECT_NE(saved("Completed", key), 1)
            << room << " is finished by holding right and jumping every " << beat.every << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, NaiveInputTest, ::testing::ValuesIn(campaignLevels()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NaiveInputTest);

}  // namespace
}  // namespace bh
