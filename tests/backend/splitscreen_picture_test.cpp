// A race as the game draws it: the executable runs the set-up with two and
// with four players joining and getting ready, then the first course; the
// picture must show one view per player, each with the world in it, its
// player's label, and a black divider between the views.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/backend/picture.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

struct RacePicture : ::testing::TestWithParam<int> {
    TempFolder folder{"brinkhop-race-picture"};
    const fs::path dir = folder.path();
    int run(const std::string& args) {
        std::string cmd =
            std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BRINKHOP_STEAM=off '") +
            BRINKHOP_EXE + "' " + args + " > '" + (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_P(RacePicture, EachPlayerHasItsOwnView) {
    const int players = GetParam();
    std::ofstream script(dir / "input.txt");
    script << "5 mouse 640 300\n6 mousepress left\n7 mouserelease left\n";
    for (int p = 0; p < 3; ++p) script << "10 pad " << p << " connect\n";
    for (int round = 0; round < 2; ++round) {  // join, then ready
        const int at = 20 + 20 * round;
        script << at << " press SPACE\n" << at + 1 << " release SPACE\n";
        for (int p = 0; p < players - 1; ++p)
            script << at + 2 + 2 * p << " pad " << p << " press a\n"
                   << at + 3 + 2 * p << " pad " << p << " release a\n";
    }
    script.close();
    const fs::path png = dir / "race.png";
    ASSERT_EQ(
        run("--headless --seed 1 --frames 101 --room Room_Multiplayer_DividedScreen_Setup --save-dir '" +
            dir.string() + "' --input '" + (dir / "input.txt").string() + "' --screenshot 100:'" +
            png.string() + "'"),
        0);
    Picture pic(png);
    ASSERT_NE(pic.surface, nullptr);
    const Color black{0, 0, 0};
    // The divider runs down the middle, and across with four players.
    for (int y = 0; y < kScreenHeight; y += 8) EXPECT_EQ(pic.at(640, y), black) << "y " << y;
    if (players == 4) {
        for (int x = 0; x < kScreenWidth; x += 8) EXPECT_EQ(pic.at(x, 360), black) << "x " << x;
    }
    // Every view shows the world (not the clear colour) and its label.
    const int w = 640, h = players == 2 ? 720 : 360;
    for (int i = 0; i < players; ++i) {
        SCOPED_TRACE(i);
        const int px = (i % 2) * w, py = (i / 2) * h;
        int coloured = 0;
        for (int y = py + 40; y < py + h - 4; y += 6)
            for (int x = px + 4; x < px + w - 4; x += 6) coloured += !(pic.at(x, y) == black);
        EXPECT_GT(coloured, 1000);
        EXPECT_GT(inkAround(pic, px + 60, py + 18, 50, 10, kWhite).count, 40) << "the player's label";
    }
}

INSTANTIATE_TEST_SUITE_P(Players, RacePicture, ::testing::Values(2, 4));

}  // namespace
}  // namespace bh
