// Chapter 3's lit levels as they are played: each level's replay runs
// headless from the start (seed 1, the game's own set-up, a save folder of
// its own) to the door, every frame timed. `/0` only simulates; `/1` also
// draws every frame in software at 1280 x 720, the lightmap included.
// Reports the median, the 99th percentile and the worst frame (and which
// frame the worst was, counted from the room's start).
//
//   BM_Chapter3Level/L/0   level L, simulated
//   BM_Chapter3Level/L/1   level L, simulated and drawn
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/input_script.h"
#include "engine/runner.h"
#include "tests/game/play_scripts.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

using namespace bh;

namespace {

constexpr long long kMostFrames = 6000;  // longer than any replay, door and fade included

std::vector<ScriptEvent> replayOf(const std::string& room, std::string& error) {
    std::vector<ScriptEvent> events;
    std::ifstream in(std::string(BRINKHOP_DATA_DIR) + "/rooms/replays/" + room + ".input");
    std::stringstream text;
    text << in.rdbuf();
    if (!in || !parseInputScript(text.str(), events, error)) error = "no replay of " + room;
    return events;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1) + 0.5)];
}

void BM_Chapter3Level(benchmark::State& state) {
    const std::string room = "Room_C3_Lvl" + std::to_string(state.range(0));
    const bool drawn = state.range(1) != 0;
    std::string error;
    const std::vector<ScriptEvent> replay = replayOf(room, error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> micros;
    double worst = 0, worstFrame = 0;
    for (auto _ : state) {
        TempFolder save{"brinkhop-chapter3-bench"};
        std::unique_ptr<SdlDraw> pictures;
        if (drawn && !(pictures = makeOffscreenDraw(kScreenWidth, kScreenHeight, error))) {
            state.SkipWithError(error.c_str());
            return;
        }
        TestWorld world;  // after the pictures it may draw into: ends before them
        const RunnerOptions opts = headlessRun(save.path(), room);
        world.useBackends(pictures.get());
        world.make(opts);
        if (!startGame(*world.game, opts, gameHooks())) {
            state.SkipWithError(("cannot start in " + room).c_str());
            return;
        }
        Game& game = *world.game;
        ScriptFeeder feeder(replay);
        for (long long f = 0; f < kMostFrames && game.room().name == room; ++f) {
            feeder.feed(game.frameNumber(), game.input);
            const auto t0 = std::chrono::steady_clock::now();
            game.step();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            micros.push_back(us);
            if (us > worst) worst = us, worstFrame = double(f);
        }
    }
    state.counters["median_frame_us"] = percentile(micros, 0.5);
    state.counters["p99_frame_us"] = percentile(micros, 0.99);
    state.counters["worst_frame_us"] = worst;
    state.counters["worst_frame"] = worstFrame;
    state.counters["frames"] = double(micros.size()) / double(state.iterations());
}
BENCHMARK(BM_Chapter3Level)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 9, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
