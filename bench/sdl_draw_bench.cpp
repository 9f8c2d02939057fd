// One busy frame through SDL's software renderer at 1280 x 720: the
// off-screen path that headless pictures use, and the floor of what the
// window path costs. Goal: 2,000 sprites and 200 texts under 6 ms. That is
// two million see-through pixels blended one by one by SDL's blitter (about
// 2.5 us a 32 x 32 sprite here), ten times what a frame of a level draws;
// the level's own goal (2.5 ms a frame with its simulation) is measured by
// BM_LevelFrame/sim+draw on the real level.
//
// Built when the benchmarks are linked with the desktop backend (which
// brings SDL's headers); otherwise this file is empty.
#if __has_include(<SDL.h>)

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"

namespace {

constexpr int kW = bh::kScreenWidth, kH = bh::kScreenHeight;

bh::SpriteInfo picture(const char* file) {
    bh::SpriteInfo s;
    s.name = file;
    s.png = std::string(BRINKHOP_DATA_DIR) + "/tests/fixtures/backend/" + file;
    s.width = s.height = 32;
    s.originX = s.originY = 16;
    return s;
}

struct Scene {
    const char* png;
    bool mixed;    // characters: every fifth mirrored, every third half faded
    double angle;  // turned pictures (saws)
};

void drawFrame(bh::SdlDraw& draw, const bh::SpriteInfo& img, const Scene& scene, const bh::FontInfo& font,
               const std::vector<std::string>& labels, int sprites) {
    draw.beginFrame({30, 30, 40});
    bh::DrawSpace space;
    draw.setSpace(space);
    for (int i = 0; i < sprites; ++i) {
        const double x = (i * 37) % kW, y = (i * 53) % kH;
        const bool mirrored = scene.mixed && i % 5 == 0, faded = scene.mixed && i % 3 == 0;
        draw.sprite(img, 0, x, y, mirrored ? -1 : 1, 1, scene.angle, bh::kWhite, faded ? 0.6 : 1);
    }
    space.world = false;
    draw.setSpace(space);
    for (size_t i = 0; i < labels.size(); ++i)
        draw.text(&font, labels[i], (i * 97) % kW, (i * 29) % kH, bh::HAlign::Left, bh::VAlign::Top,
                  bh::kWhite, 1, 1, 1, 0);
    draw.endFrame();
}

void BM_SoftwareFrame(benchmark::State& state, Scene scene) {
    std::string error;
    auto draw = bh::makeOffscreenDraw(kW, kH, error);
    if (!draw) {
        state.SkipWithError(error.c_str());
        return;
    }
    const bh::SpriteInfo img = picture(scene.png);
    const bh::FontInfo font{"Font_Bench", bh::kFallbackFontFile, 16};
    const int sprites = int(state.range(0));
    std::vector<std::string> labels;
    for (int i = 0; i < state.range(1); ++i)
        labels.push_back("Level " + std::to_string(i % 40) + "  x" + std::to_string(i));
    drawFrame(*draw, img, scene, font, labels, sprites);  // load the picture, render the texts
    for (auto _ : state) drawFrame(*draw, img, scene, font, labels, sprites);
}

BENCHMARK_CAPTURE(BM_SoftwareFrame, characters, Scene{"block32.png", true, 0})
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareFrame, tiles, Scene{"tile32.png", false, 0})
    ->Args({2000, 200})
    ->Unit(benchmark::kMillisecond);
// Turned pictures go through SDL's own rotation, much dearer in software.
BENCHMARK_CAPTURE(BM_SoftwareFrame, turned, Scene{"block32.png", false, 30})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif
