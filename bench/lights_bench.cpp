// A lit level frame against the same frame unlit: the test level's first
// screen with N lamps and M shadow walls on it (and the player, whose light
// makes N + 1), simulated and drawn at 1280 x 720, shadows on. Each run
// plays the unlit room and then the lit one for the same frames and reports
// both medians, the lit p99 and worst frame in microseconds, and the lit
// median as a ratio to the unlit one and to its goal (below 1 is within).
//
//   BM_LitFrame/software/N/M  SDL's software renderer off-screen (the
//                             --screenshot path)
//   BM_LitFrame/window/N/M    a window through the renderer SDL picks (set
//                             SDL_RENDER_DRIVER to choose one), each frame
//                             waited for to its end; needs a display
//
// Goals: software 8 x 25 at most 1.5 times the unlit frame, 16 x 100 at most
// 2.5 times; in a window at most 1.3 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "backend/sdl/sdl_platform.h"
#include "engine/runner.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

using namespace bh;

namespace {

constexpr const char* kLevel = "Room_Test_Level";
constexpr int kFrames = 240;

double goalOf(bool window, int lights, int casters) {
    if (window) return 1.3;
    return lights >= 16 && casters >= 100 ? 2.5 : 1.5;
}

// The level with the lamps and walls spread over its first screen.
RoomData benchRoom(const RoomData& level, const std::string& name, bool lit, int lights, int casters) {
    RoomData r = level;
    r.name = name;
    for (int i = 0; i < lights; ++i)
        r.objects.push_back(
            placed("Obj_LightSource", 80 + (i * 1120.0) / std::max(1, lights - 1), 120 + (i % 4) * 100));
    for (int j = 0; j < casters; ++j) {
        PlacedObject wall =
            placed("Obj_QOV_LightEngine_Wall_Shadow_Example", 40 + (j % 10) * 122, 100 + (j / 10) * 45);
        wall.width = 32;
        wall.height = 32;
        r.objects.push_back(wall);
    }
    if (lit) r.objects.push_back(placed("Obj_QOV_LightEngine_lightmap", 0, 0));
    return r;
}

struct Play {
    TempFolder save{"brinkhop-lights-bench"};
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<SdlDraw> pictures;
    TestWorld world;  // ends before what it draws on
    std::unique_ptr<Game>& game = world.game;
    std::string renderer;

    Play(bool window, const RoomData& room, std::string& error) {
        if (window) {
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
            if (!(platform = SdlPlatform::openWindow("Brinkhop lights", false, error))) return;
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(SDL_GetRenderer(platform->nativeWindow()), &info) == 0)
                renderer = info.name;
            world.useBackends(&platform->draw(), nullptr, &platform->system());
        } else {
            if (!(pictures = makeOffscreenDraw(kScreenWidth, kScreenHeight, error))) return;
            renderer = "software";
            world.useBackends(pictures.get());
        }
        RunnerOptions opts = headlessRun(save.path(), room.name);
        world.make(opts);
        game->addRoom(room);
        if (!startGame(*game, opts, gameHooks())) {
            error = "cannot start in " + room.name;
            world.end();
        }
    }
    void frame() {
        if (platform) platform->pumpEvents(*game);
        game->step();
        // A window's renderer may still be drawing when the frame returns
        // (the unlit frame's commands are only queued); one pixel read back
        // waits for the whole frame, so lit and unlit count all their drawing.
        if (platform) {
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(SDL_GetRenderer(platform->nativeWindow()), &one, SDL_PIXELFORMAT_ARGB8888,
                                 &pixel, 4);
        }
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(p * (double)(v.size() - 1) + 0.5))];
}

std::vector<double> timeFrames(Play& play) {
    std::vector<double> micros;
    for (int f = 0; f < kFrames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        play.frame();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    return micros;
}

void BM_LitFrame(benchmark::State& state, bool window) {
    const int lights = int(state.range(0)), casters = int(state.range(1));
    RoomData level;
    std::string error;
    if (!loadGameRoom(kLevel, level, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<double> unlit, lit;
        std::string renderer;
        for (bool on : {false, true}) {
            Play play(window,
                      benchRoom(level, on ? "Room_Bench_Lit" : "Room_Bench_Unlit", on, lights, casters),
                      error);
            if (!play.game) {
                state.SkipWithError(error.c_str());
                return;
            }
            (on ? lit : unlit) = timeFrames(play);
            renderer = play.renderer;
        }
        const double unlitMedian = percentile(unlit, 0.5), litMedian = percentile(lit, 0.5);
        state.counters["unlit_median_us"] = unlitMedian;
        state.counters["unlit_worst_us"] = percentile(unlit, 1.0);
        state.counters["lit_median_us"] = litMedian;
        state.counters["lit_p99_us"] = percentile(lit, 0.99);
        state.counters["lit_worst_us"] = percentile(lit, 1.0);
        state.counters["lit/unlit"] = litMedian / unlitMedian;
        state.counters["lit/unlit/goal"] = litMedian / unlitMedian / goalOf(window, lights, casters);
        state.SetLabel(renderer);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int lights : {1, 4, 8, 16})
        for (int casters : {0, 25, 100}) b->Args({lights, casters});
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_LitFrame, software, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_LitFrame, window, true)->Apply(sizes);

}  // namespace
