// The game thread's cost of keeping a run (and of reading one back for the
// ghost). A level's replay is played from
// its start (a fresh save folder, so its finish is a new best time): the
// door's frame (the visit's input handed over) and the frame after it (the
// ghost's last frame added and the run handed to the writer thread, which
// makes its text and writes it) against the median frame of the same run.
// And what making the text of a run costs the writer's thread, up to the
// longest ghost a run keeps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input_script.h"
#include "game/progress/kept_run.h"
#include "game/progress/level_completion.h"
#include "tools/bots/robot_run.h"

using namespace bh;

namespace {

namespace fs = std::filesystem;

std::vector<ScriptEvent> replayEvents(const std::string& room) {
    std::ifstream in(fs::path(BRINKHOP_DATA_DIR) / "rooms" / "replays" / (room + ".input"));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptEvent> events;
    std::string error;
    parseInputScript(text.str(), events, error);
    return events;
}

void keptRunDoorFrames(benchmark::State& state) {
    const std::string room = "Room_C1_Lvl" + std::to_string(state.range(0));
    const std::vector<ScriptEvent> script = replayEvents(room);
    if (script.empty()) {
        state.SkipWithError("no replay");
        return;
    }
    std::vector<double> medians, doors, handovers, worsts;
    for (auto _ : state) {
        state.PauseTiming();
        RobotRun run(room);
        run.start();
        size_t next = 0;
        std::vector<double> us;
        std::chrono::steady_clock::time_point t0;
        state.ResumeTiming();
        run.play(
            6000,
            [&](long long f) {
                while (next < script.size() && script[next].frame == f)
                    applyScriptEvent(script[next++], run.game().input, &run.system());
                t0 = std::chrono::steady_clock::now();
                return true;
            },
            [&](long long) {
                us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
                return true;
            });
        state.PauseTiming();
        flushKeptRuns(run.game());
        KeptRun kept;
        std::string error;
        if (readKeptRun(run.game(), levelKeyOfRoom(room), kept, error) != RunRead::Ok || (size_t)kept.frames + 1 >= us.size()) {
            state.SkipWithError(("no run kept: " + error).c_str());
            return;
        }
        doors.push_back(us[(size_t)kept.frames]);
        handovers.push_back(us[(size_t)kept.frames + 1]);
        worsts.push_back(*std::max_element(us.begin(), us.end()));
        std::sort(us.begin(), us.end());
        medians.push_back(us[us.size() / 2]);
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["median_frame_us"] = median(medians);
    state.counters["door_frame_us"] = median(doors);
    state.counters["handover_frame_us"] = median(handovers);
    state.counters["worst_frame_us"] = median(worsts);
    state.counters["handover/median"] = median(handovers) / std::max(1e-9, median(medians));
}
BENCHMARK(keptRunDoorFrames)->Arg(1)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

// The text of a run of `frames` frames with a ghost and a key change every
// ten frames: 54,000 frames is the longest ghost a run keeps.
void formatKeptRunText(benchmark::State& state) {
    KeptRun run;
    run.room = "Room_C1_Lvl9";
    run.build = "bench";
    run.frames = state.range(0);
    run.ghostImages = {"sPlayerRun_Tobo", "sPlayerIdle_Tobo", "sPlayerJumpU_Tobo"};
    for (long long f = 0; f < run.frames; ++f) {
        run.ghost.push_back({true, 100 + f * 0.7, 560 - (f % 40), int(f % 3), int(f % 6), f % 50 < 25 ? 1 : -1});
        if (f % 10 == 0) run.script += std::to_string(f) + (f % 20 ? " press D\n" : " release D\n");
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = formatKeptRun(run);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(formatKeptRunText)->Arg(1500)->Arg(54000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Reading a kept run back, as the ghost does on the game thread when its
// level is entered.
void parseKeptRunText(benchmark::State& state) {
    KeptRun run;
    run.room = "Room_C1_Lvl9";
    run.build = "bench";
    run.frames = state.range(0);
    run.ghostImages = {"sPlayerRun_Tobo", "sPlayerIdle_Tobo", "sPlayerJumpU_Tobo"};
    for (long long f = 0; f < run.frames; ++f) {
        run.ghost.push_back({true, 100 + f * 0.7, 560 - (f % 40), int(f % 3), int(f % 6), f % 50 < 25 ? 1 : -1});
        if (f % 10 == 0) run.script += std::to_string(f) + (f % 20 ? " press D\n" : " release D\n");
    }
    const std::string text = formatKeptRun(run);
    for (auto _ : state) {
        KeptRun back;
        std::string error;
        benchmark::DoNotOptimize(parseKeptRun(text, back, error));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(parseKeptRunText)->Arg(1500)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace
