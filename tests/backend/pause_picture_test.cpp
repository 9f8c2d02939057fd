// A paused level as the game draws it: the executable pauses the chapter-1
// test level with Escape and renders the frame; the picture must show the
// black cover over the whole view, the white title and labels where the
// trace says they are drawn, and the pause buttons in colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/types.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

struct PausePicture : ::testing::Test {
    TempFolder folder{"brinkhop-pause"};
    const fs::path dir = folder.path();
    int run(const std::string& args) {
        std::string cmd =
            std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BRINKHOP_STEAM=off '") +
            BRINKHOP_EXE + "' " + args + " > '" + (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(PausePicture, ThePausedLevelShowsTheCoverAndTheLabels) {
    std::ofstream(dir / "input.txt") << "# run right a little, then pause\n"
                                        "5 press D\n40 press ESCAPE\n41 release ESCAPE\n";
    const fs::path png = dir / "paused.png", traceFile = dir / "t.jsonl";
    ASSERT_EQ(run("--headless --seed 1 --frames 61 --room Room_C1_Lvl1 --save-dir '" + dir.string() +
                  "' --input '" + (dir / "input.txt").string() + "' --screenshot 60:'" + png.string() +
                  "' --trace '" + traceFile.string() + "' --trace-text --trace-kinds Obj_Pausa"),
              0);
    nlohmann::json last;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
    ASSERT_EQ(last["frame"], 60);
    ASSERT_EQ(last["entities"].size(), 1u) << "the pause menu is open";

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(pic, nullptr);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(pic->pixels) + y * pic->pitch + x * 4;
        return Color{p[0], p[1], p[2]};
    };
    // White ink in the box around a text's centre.
    auto whiteAround = [&](double cx, double cy, int halfW, int halfH) {
        int n = 0;
        for (int y = std::max(0, int(cy) - halfH); y < std::min(kScreenHeight, int(cy) + halfH); ++y)
            for (int x = std::max(0, int(cx) - halfW); x < std::min(kScreenWidth, int(cx) + halfW); ++x)
                n += at(x, y) == kWhite;
        return n;
    };

    // The middle band, between the title and the buttons, is black from edge to edge.
    int black = 0, total = 0;
    for (int y = 200; y < 480; y += 4)
        for (int x = 0; x < kScreenWidth; x += 4, ++total) black += at(x, y) == kBlack;
    EXPECT_EQ(black, total) << "the level shows through the cover";

    for (const char* text : {"PAUSED", "Chapter  1", "Level  1", "Money:  0"}) {
        SCOPED_TRACE(text);
        const nlohmann::json* found = nullptr;
        for (const auto& t : last["texts"])
            if (t["text"] == text) found = &t;
        ASSERT_NE(found, nullptr) << "not drawn";
        EXPECT_GT(whiteAround((*found)["x"], (*found)["y"], 90, 30), 40) << "no white ink where it is drawn";
    }

    // The resume button, green, where the menu puts it.
    constexpr int kResumeLeft = 560, kResumeRight = 720;  // the middle of the button, across
    int green = 0;
    for (int x = kResumeLeft; x < kResumeRight; ++x) {
        Color c = at(x, 505);
        green += c.g > c.r + 40 && c.g > c.b + 40;
    }
    EXPECT_GT(green, 60);
    SDL_FreeSurface(pic);
}

}  // namespace
}  // namespace bh
