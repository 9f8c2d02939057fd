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
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/runner.h"
#include "game/base/save_file.h"
#include "game/progress/level_completion.h"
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

// A fresh save folder and a headless run in it.
struct LevelRunner {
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
// medal. Chapter 4's levels have no gold time (0), so no time earns one
// there. Their replays must win within these many seconds.
struct PaceGoal {
    const char* room;
    double seconds;
};
constexpr PaceGoal kBeyondAnyMedal[] = {{"Room_C3_Lvl10", 180}, {"Room_C4_Lvl1", 60}, {"Room_C4_Lvl2", 60}};

// The pace goal of a level no win can earn a medal in; 0 for the others.
double paceGoalOf(const std::string& room) {
    for (const PaceGoal& goal : kBeyondAnyMedal)
        if (room == goal.room) return goal.seconds;
    return 0;
}

class LevelRun : public ::testing::TestWithParam<std::string>, protected LevelRunner {};

using ReplayTest = LevelRun;

TEST_P(ReplayTest, ReachesTheDoorWithinTheGoldTime) {
    const std::string room = GetParam();
    const std::string key = levelKeyOfRoom(room);
    const double gold = GoldTime(key);
    const double pace = paceGoalOf(room);
    ASSERT_TRUE(gold > 0 || pace > 0) << room << " has neither a gold time nor a pace goal";
    const fs::path replay = replayFolder() / (room + ".input");
    ASSERT_TRUE(fs::exists(replay)) << room << " has no replay";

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
// holding it `hold` frames, the first press `phase` frames in; for three
// times the gold time. Every level after the very first (which teaches
// running and jumping) must ask for more than that.
constexpr int kBeatPeriods[] = {15, 20, 30, 40, 60};
constexpr int kBeatHolds[] = {4, 20};
constexpr int kBeatPhases = 3;  // the first press at 0, 1/3 and 2/3 of a beat
constexpr double kNaiveGoldTimes = 3;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kInstrumented = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kInstrumented = true;
#else
constexpr bool kInstrumented = false;
#endif
#else
constexpr bool kInstrumented = false;
#endif

struct NaiveCase {
    std::string room;
    int every;
};

void PrintTo(const NaiveCase& c, std::ostream* os) { *os << c.room << " every " << c.every; }

std::vector<NaiveCase> naiveCases() {
    std::vector<NaiveCase> cases;
    const std::vector<std::string> levels = campaignLevels();
    // The first level may be finished so; the instrumented build, slow,
    // plays one beat a level.
    for (size_t i = 1; i < levels.size(); ++i)
        for (int every : kBeatPeriods) {
            if (kInstrumented && every != 30) continue;
            cases.push_back({levels[i], every});
        }
    return cases;
}

class NaiveBeatTest : public ::testing::TestWithParam<NaiveCase> {};

TEST_P(NaiveBeatTest, HoldingRightAndJumpingOnABeatDoesNotFinish) {
    const NaiveCase& c = GetParam();
    const std::string key = levelKeyOfRoom(c.room);
    // Three times the gold time; where no win earns a medal, the pace goal.
    const double seconds = paceGoalOf(c.room) > 0 ? paceGoalOf(c.room) : GoldTime(key) * kNaiveGoldTimes;
    for (int hold : kBeatHolds)
        for (int k = 0; k < kBeatPhases; ++k) {
            if (kInstrumented && (hold != 20 || k != 0)) continue;
            const int phase = k * c.every / kBeatPhases;
            const int held = std::min(hold, c.every - 1);
            LevelRunner runner;
            const fs::path input = runner.saveDir / "naive.input";
            {
                std::ofstream out(input);
                out << "0 press D\n";
                const long long frames = static_cast<long long>(seconds * kFps);
                for (long long f = 1 + phase; f < frames; f += c.every)
                    out << f << " press SPACE\n" << f + held << " release SPACE\n";
            }
            ASSERT_EQ(runner.play(c.room, input, seconds), 0);
            EXPECT_NE(runner.saved("Completed", key), 1)
                << c.room << " is finished by holding right and jumping every " << c.every << " frames, held "
                << held << ", from frame " << 1 + phase;
        }
}

INSTANTIATE_TEST_SUITE_P(Levels, NaiveBeatTest, ::testing::ValuesIn(naiveCases()), [](const auto& info) {
    return info.param.room + "_every_" + std::to_string(info.param.every);
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NaiveBeatTest);


}  // namespace
}  // namespace bh
