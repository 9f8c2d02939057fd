// How forgiving a level is: each action of its replay (a key pressed after
// the first frame, moved together with its release) is shifted by -6 ... +6
// frames, one action at a time, and the run is played again; an action's
// window is the number of shifts around 0 (0 included, without a gap) that
// still reach the door without a death.
#pragma once

#include <string>
#include <vector>

namespace bh {

inline constexpr int kWindowShift = 6;  // shifts of -6 ... +6 frames

struct ActionWindow {
    long long frame = 0;  // the action's frame in the replay
    std::string key;      // the keys it presses ("SPACE", "D", "SPACE+A")
    double x = 0, y = 0;  // where the player stood when it was pressed
    int window = 0;       // 1 ... 13 shifts that still finish
    int earliest = 0, latest = 0;  // the shifts at the window's ends
};

struct LevelWindows {
    std::string room;
    bool replayFinishes = false;  // the replay itself reaches the door without a death
    std::vector<ActionWindow> actions;
};

// Measures the windows of `room` played by the input script `replayText`
// (seed 1, as the runner plays it); with `onlyFrame` >= 0, only the action
// of that frame.
LevelWindows measureWindows(const std::string& room, const std::string& replayText, long long onlyFrame = -1);

// The median of the windows (0 without actions).
double medianWindow(const LevelWindows& w);

}  // namespace bh
