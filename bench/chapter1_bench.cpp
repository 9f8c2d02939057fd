// One simulated frame of each chapter-1 level as it is played: the level's
// replay runs headless from the start (seed 1, the game's own set-up) and
// every frame up to the door is timed, so the figure is the level's real mix
// of running, traps, enemies and particles. Report the median per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input_script.h"
#include "tools/bots/robot_run.h"

using namespace bh;

namespace {

namespace fs = std::filesystem;

std::vector<ScriptEvent> replayOf(const std::string& room) {
    std::ifstream in(fs::path(BRINKHOP_DATA_DIR) / "rooms" / "replays" / (room + ".input"));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptEvent> events;
    std::string error;
    parseInputScript(text.str(), events, error);
    return events;
}

void levelFrame(benchmark::State& state) {
    const std::string room = "Room_C1_Lvl" + std::to_string(state.range(0));
    const std::vector<ScriptEvent> script = replayOf(room);
    if (script.empty()) {
        state.SkipWithError("no replay");
        return;
    }
    std::vector<double> frameMicros;
    for (auto _ : state) {
        state.PauseTiming();
        RobotRun run(room);
        run.start();
        size_t next = 0;
        std::chrono::steady_clock::time_point t0;
        state.ResumeTiming();
        // Only the frame's own step is timed: the replay's input is fed before it.
        run.play(
            6000,
            [&](long long f) {
                while (next < script.size() && script[next].frame == f)
                    applyScriptEvent(script[next++], run.game().input, &run.system());
                t0 = std::chrono::steady_clock::now();
                return true;
            },
            [&](long long) {
                frameMicros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
                return true;
            });
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["median_frame_us"] = frameMicros.empty() ? 0 : frameMicros[frameMicros.size() / 2];
    state.counters["frames"] = double(frameMicros.size()) / double(state.iterations());
}
BENCHMARK(levelFrame)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
