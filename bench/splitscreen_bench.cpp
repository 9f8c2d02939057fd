// Split-screen play and the text box, frame by frame (median, 99th
// percentile and worst frame in microseconds):
//
//   BM_SplitSetup              the set-up room with four players joined
//   BM_SplitRace/views:N/...   the first course with N players and N views
//                              (one on the keyboard running and jumping,
//                              the others on pads doing the same), simulated
//                              alone and with the software drawing at
//                              1280 x 720; with drawing, its median as a
//                              ratio to the one-player level frame of the
//                              same kind ("vs_level"; goal: four views cost
//                              at most 1.5 times one full view)
//   BM_SplitLevelFrame/...     that one-player level frame: Room_C1_Lvl1,
//                              run right and jump
//   BM_TextBox/chars:N         a focused text box holding N characters,
//                              its cursor at the end, drawn in software
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/runner.h"
#include "game/base/globals.h"
#include "game/ui/Obj_textbox.h"
#include "tests/game/play_scripts.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

using namespace bh;

namespace {

constexpr long long kFrames = 1500;
constexpr double kViewsRatioGoal = 1.5;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(p * (double)(v.size() - 1) + 0.5))];
}

// One game in a room, headless or drawing in software.
struct Play {
    TempFolder save{"brinkhop-split-bench"};
    std::unique_ptr<SdlDraw> pictures;
    TestWorld world;
    std::unique_ptr<Game>& game = world.game;
    ScriptFeeder feeder;

    Play(const std::string& room, bool drawn, std::vector<ScriptEvent> script, std::string& error,
         const std::function<void(Game&)>& before = nullptr)
        : feeder(std::move(script)) {
        if (drawn && !(pictures = makeOffscreenDraw(kScreenWidth, kScreenHeight, error))) return;
        const RunnerOptions opts = headlessRun(save.path(), room);
        world.useBackends(pictures.get());
        world.make(opts);
        RunnerHooks hooks = gameHooks();
        if (before) {
            auto setup = hooks.setup;
            hooks.setup = [setup, before](Game& g, const RunnerOptions& o) {
                if (setup) setup(g, o);
                before(g);
            };
        }
        if (!startGame(*game, opts, hooks)) {
            error = "cannot start in " + room;
            world.end();
        }
    }
    void frame() {
        feeder.feed(game->frameNumber(), game->input);
        game->step();
    }
};

std::vector<double> timeFrames(benchmark::State& state, Play& play) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        play.frame();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        micros.push_back(s * 1e6);
    }
    return micros;
}

void report(benchmark::State& state, const std::vector<double>& micros) {
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["worst_us"] = percentile(micros, 1.0);
}

// The players of the set-up: player 1 on the keyboard, the others on pads.
void joinPlayers(Game& g, int players) {
    static const char* const names[] = {"Tobo", "Rask", "Ferrow", "Glimp"};
    Globals& vars = globals(g);
    vars.Controls = "OneKeyboard";
    std::string* characters[] = {&vars.CharacterP1, &vars.CharacterP2, &vars.CharacterP3, &vars.CharacterP4};
    std::string* controls[] = {&vars.ControlsP1, &vars.ControlsP2, &vars.ControlsP3, &vars.ControlsP4};
    for (int n = 0; n < players; ++n) {
        *characters[n] = names[n];
        *controls[n] = n == 0 ? "Keyboard" : "GamePad" + std::to_string(n - 1);
        if (n > 0) g.input.padConnected(n - 1, true);
    }
}

// The keyboard player's run and jump, and the same on every pad.
std::vector<ScriptEvent> everyoneRuns(int players) {
    std::vector<ScriptEvent> script = runAndJumpScript(kFrames);
    for (int pad = 0; pad + 1 < players; ++pad) {
        ScriptEvent right;
        right.kind = ScriptEvent::Kind::PadButton;
        right.pad = pad;
        right.padButton = PadButton::DpRight;
        right.frame = 0;
        script.push_back(right);
        for (long long f = 10 + 7 * pad; f + 1 < kFrames; f += 40) {
            ScriptEvent jump = right;
            jump.padButton = PadButton::A;
            jump.frame = f;
            script.push_back(jump);
            jump.down = false;
            jump.frame = f + 1;
            script.push_back(jump);
        }
    }
    std::stable_sort(script.begin(), script.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return script;
}

double levelMedian[2] = {0, 0};  // one-player level frame, simulated and drawn

void BM_SplitLevelFrame(benchmark::State& state, bool drawn) {
    std::string error;
    Play play("Room_C1_Lvl1", drawn, runAndJumpScript(kFrames), error);
    if (!play.game) return state.SkipWithError(error.c_str());
    const std::vector<double> micros = timeFrames(state, play);
    report(state, micros);
    levelMedian[drawn] = percentile(micros, 0.5);
}

void BM_SplitRace(benchmark::State& state, int players, bool drawn) {
    std::string error;
    Play play("Room_Multiplayer_DividedScreen_Race1", drawn, everyoneRuns(players), error,
              [players](Game& g) { joinPlayers(g, players); });
    if (!play.game) return state.SkipWithError(error.c_str());
    const std::vector<double> micros = timeFrames(state, play);
    report(state, micros);
    state.counters["views"] = (double)play.game->room().views.size();
    if (levelMedian[drawn] > 0) {
        state.counters["vs_level"] = percentile(micros, 0.5) / levelMedian[drawn];
        state.counters["vs_level/goal"] = percentile(micros, 0.5) / levelMedian[drawn] / kViewsRatioGoal;
    }
}

void BM_SplitSetup(benchmark::State& state) {
    std::string error;
    Play play("Room_Multiplayer_DividedScreen_Setup", true, {}, error);
    if (!play.game) return state.SkipWithError(error.c_str());
    Game& g = *play.game;
    g.step();
    globals(g).Controls = "OneKeyboard";
    g.step();
    for (int p = 0; p < 3; ++p) g.input.padConnected(p, true);
    g.input.keyDown(key::Space);
    g.step();
    g.input.keyUp(key::Space);
    for (int p = 0; p < 3; ++p) {
        g.input.padButton(p, PadButton::A, true);
        g.step();
        g.input.padButton(p, PadButton::A, false);
        g.step();
    }
    report(state, timeFrames(state, play));
}

void BM_TextBox(benchmark::State& state, int chars) {
    std::string error;
    Play play("Room_Test_TextBox", true, {}, error);
    if (!play.game) return state.SkipWithError(error.c_str());
    Game& g = *play.game;
    g.step();
    auto* box = g.first<Obj_textbox>();
    if (!box) return state.SkipWithError("no text box");
    box->selected = true;
    box->text = std::string((size_t)chars, 'w');
    box->cursor = chars;
    report(state, timeFrames(state, play));
}

}  // namespace

BENCHMARK_CAPTURE(BM_SplitLevelFrame, sim, false)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplitLevelFrame, sim + draw, true)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplitRace, views : 2 / sim, 2, false)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplitRace, views : 4 / sim, 4, false)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplitRace, views : 2 / sim + draw, 2, true)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplitRace, views : 4 / sim + draw, 4, true)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitSetup)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextBox, chars : 0, 0)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextBox, chars : 256, 256)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
