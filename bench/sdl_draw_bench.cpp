// One busy frame through SDL's software renderer at 1280 x 720: the
// off-screen path that headless pictures use, and the floor of what the
// window path costs. Goal: 2,000 sprites and 200 texts well under 4 ms.
//
// Built when the benchmarks are linked with the desktop backend (which
// brings SDL's headers); otherwise this file is empty.
#if __has_include(<SDL.h>)

#include <benchmark/benchmark.h>

#include <string>

#include "backend/sdl/sdl_platform.h"

namespace {

constexpr int kW = 1280, kH = 720;

bh::SpriteInfo tile() {
    bh::SpriteInfo s;
    s.name = "sBenchTile";
    s.png = std::string(BRINKHOP_DATA_DIR) + "/tests/fixtures/backend/block32.png";
    s.width = s.height = 32;
    s.originX = s.originY = 16;
    return s;
}

std::unique_ptr<bh::SdlDraw> openDraw(benchmark::State& state) {
    std::string error;
    auto draw = bh::makeOffscreenDraw(kW, kH, error);
    if (!draw) state.SkipWithError(error.c_str());
    return draw;
}

void drawFrame(bh::SdlDraw& draw, const bh::SpriteInfo& img, const bh::FontInfo& font,
               int sprites, int texts, double angle) {
    draw.beginFrame({30, 30, 40});
    bh::DrawSpace space;
    draw.setSpace(space);
    for (int i = 0; i < sprites; ++i) {
        // Spread over the screen, a few mirrored, some see-through.
        const double x = (i * 37) % kW, y = (i * 53) % kH;
        draw.sprite(img, 0, x, y, i % 5 == 0 ? -1 : 1, 1, angle, bh::kWhite, i % 3 ? 1 : 0.6);
    }
    space.world = false;
    draw.setSpace(space);
    for (int i = 0; i < texts; ++i)
        draw.text(&font, "Level " + std::to_string(i % 40) + "  x" + std::to_string(i), (i * 97) % kW,
                  (i * 29) % kH, bh::HAlign::Left, bh::VAlign::Top, bh::kWhite, 1, 1, 1, 0);
    draw.endFrame();
}

void BM_SoftwareFrame(benchmark::State& state, double angle) {
    auto draw = openDraw(state);
    if (!draw) return;
    const bh::SpriteInfo img = tile();
    const bh::FontInfo font{"Font_Bench", bh::kFallbackFontFile, 16};
    const int sprites = int(state.range(0)), texts = int(state.range(1));
    drawFrame(*draw, img, font, sprites, texts, angle);  // load the picture, render the texts
    for (auto _ : state) drawFrame(*draw, img, font, sprites, texts, angle);
    state.counters["sprites"] = sprites;
    state.counters["texts"] = texts;
}

BENCHMARK_CAPTURE(BM_SoftwareFrame, upright, 0.0)
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Unit(benchmark::kMillisecond);
// Turned pictures go through SDL's rotation, much dearer in software.
BENCHMARK_CAPTURE(BM_SoftwareFrame, turned, 30.0)->Args({2000, 0})->Unit(benchmark::kMillisecond);

}  // namespace

#endif
