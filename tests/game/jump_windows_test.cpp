// The first levels forgive: every action of the replays of levels 1 to 4
// (a jump, a turn, a wall jump) may move at least 4 frames, one at a time,
// and the run still reaches the door without a death.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/levels/jump_windows.h"

namespace bh {
namespace {

constexpr int kSmallestEarlyWindow = 4;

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

class EarlyLevelWindows : public ::testing::TestWithParam<std::string> {};

TEST_P(EarlyLevelWindows, NoActionHasAWindowUnderFourFrames) {
    // Hundreds of runs a level: the instrumented build leaves it to this one.
    if (kInstrumented) GTEST_SKIP() << "measured in the optimised build";
    const std::string room = GetParam();
    std::ifstream in(std::string(BRINKHOP_DATA_DIR) + "/rooms/replays/" + room + ".input");
    ASSERT_TRUE(in) << room << " has no replay";
    std::ostringstream text;
    text << in.rdbuf();
    const LevelWindows w = measureWindows(room, text.str());
    ASSERT_TRUE(w.replayFinishes) << room;
    EXPECT_FALSE(w.actions.empty());
    for (const ActionWindow& a : w.actions)
        EXPECT_GE(a.window, kSmallestEarlyWindow)
            << room << ": the " << a.key << " of frame " << a.frame << " at x " << a.x << " (column "
            << int(a.x / 32) << ") may move only " << a.earliest << ".." << a.latest;
}

INSTANTIATE_TEST_SUITE_P(Chapter1, EarlyLevelWindows,
                         ::testing::Values("Room_C1_Lvl1", "Room_C1_Lvl2", "Room_C1_Lvl3", "Room_C1_Lvl4"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bh
