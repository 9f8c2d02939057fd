// One simulated frame of each chapter-1 level as it is played: the level's
// replay runs headless from the start (seed 1, the game's own set-up) and
// every frame up to the door is timed, so the figure is the level's real mix
// of running, traps, enemies and particles. Report the median per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/headless.h"
#include "engine/input_script.h"
#include "engine/runner.h"
#include "game/shell/save_file.h"
#include "tests/support/game_world.h"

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
    std::string pattern = (fs::temp_directory_path() / "brinkhop-bench-XXXXXX").string();
    if (script.empty() || !mkdtemp(pattern.data())) {
        state.SkipWithError("no replay");
        return;
    }
    const RunnerOptions opts = headlessRun(pattern, room);
    const RunnerHooks hooks = gameHooks();
    std::vector<double> frameMicros;
    for (auto _ : state) {
        state.PauseTiming();
        TestWorld world;
        world.start(opts, hooks);
        Game& game = *world;
        size_t next = 0;
        state.ResumeTiming();
        for (long long f = 0; game.running() && game.room().name == room && f < 6000; ++f) {
            while (next < script.size() && script[next].frame == f)
                applyScriptEvent(script[next++], game.input, &world.system);
            auto t0 = std::chrono::steady_clock::now();
            game.step();
            frameMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    fs::remove_all(pattern);
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["median_frame_us"] = frameMicros.empty() ? 0 : frameMicros[frameMicros.size() / 2];
    state.counters["frames"] = double(frameMicros.size()) / double(state.iterations());
}
BENCHMARK(levelFrame)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
