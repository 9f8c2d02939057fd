// Prints how many frames each action of a level's replay may move and still
// reach the door without a death (one action shifted at a time, -6 ... +6):
//
//   jump_windows ROOM [REPLAY.input [FRAME]]   (default rooms/replays/ROOM.input;
//                                               FRAME: only the action of that frame)
//
// One line per action: its frame, key, the player's place (pixels and
// column) and its window with the shifts at its ends; then the median.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/levels/jump_windows.h"

using namespace bh;

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: jump_windows ROOM [REPLAY.input [FRAME]]\n");
        return 2;
    }
    const std::string room = argv[1];
    const std::string file =
        argc >= 3 ? argv[2] : std::string(BRINKHOP_DATA_DIR) + "/rooms/replays/" + room + ".input";
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "jump_windows: cannot read %s\n", file.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const long long only = argc == 4 ? std::atoll(argv[3]) : -1;
    const LevelWindows w = measureWindows(room, text.str(), only);
    if (!w.replayFinishes) {
        std::fprintf(stderr, "jump_windows: the replay of %s does not reach the door without a death\n",
                     room.c_str());
        return 1;
    }
    std::printf("# %s: each action's window (shifts of -%d ... +%d frames that still finish)\n", room.c_str(),
                kWindowShift, kWindowShift);
    std::printf("# frame  key     x     y  column  window  shifts\n");
    for (const ActionWindow& a : w.actions)
        std::printf("%7lld  %-8s %5.0f %5.0f  %6d  %6d  %+d..%+d\n", a.frame, a.key.c_str(), a.x, a.y,
                    (int)(a.x / 32), a.window, a.earliest, a.latest);
    std::printf("# median %.1f, smallest %d, over %zu actions\n", medianWindow(w),
                w.actions.empty() ? 0
                                  : std::min_element(w.actions.begin(), w.actions.end(),
                                                     [](const ActionWindow& a, const ActionWindow& b) {
                                                         return a.window < b.window;
                                                     })->window,
                w.actions.size());
    return 0;
}
