// One simulated frame of each chapter-1 and chapter-2 level as it is played: the level's
// replay runs headless from the start (seed 1, the game's own set-up) and
// every frame up to the door is timed, so the figure is the level's real mix
// of running, traps, enemies and particles. Reports the median, the 99th
// percentile and the worst frame, which frame the worst was (counted from
// the room's start; `frames` is where the door led out), and the worst
// against its goal: no simulated frame may cost more than 0.5 ms.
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

void framesOf(benchmark::State& state, const std::string& room) {
    const std::vector<ScriptEvent> script = replayOf(room);
    if (script.empty()) {
        state.SkipWithError("no replay");
        return;
    }
    constexpr double kWorstGoal = 500;  // microseconds
    std::vector<double> frameMicros;
    double worst = 0, worstFrame = 0;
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
            [&](long long f) {
                const double us =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
                frameMicros.push_back(us);
                if (us > worst) worst = us, worstFrame = double(f);
                return true;
            });
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    auto at = [&](double p) {
        return frameMicros.empty() ? 0 : frameMicros[size_t(p * double(frameMicros.size() - 1) + 0.5)];
    };
    state.counters["median_frame_us"] = at(0.5);
    state.counters["p99_frame_us"] = at(0.99);
    state.counters["worst_frame_us"] = worst;
    state.counters["worst_frame"] = worstFrame;
    state.counters["worst/goal"] = worst / kWorstGoal;
    state.counters["frames"] = double(frameMicros.size()) / double(state.iterations());
}
void levelFrame(benchmark::State& state) { framesOf(state, "Room_C1_Lvl" + std::to_string(state.range(0))); }
BENCHMARK(levelFrame)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3);

void chapter2LevelFrame(benchmark::State& state) {
    framesOf(state, "Room_C2_Lvl" + std::to_string(state.range(0)));
}
BENCHMARK(chapter2LevelFrame)->DenseRange(1, 9)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
