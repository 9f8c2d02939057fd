// The shop as the game draws it: the executable renders the characters page
// and the special page on a fresh save, and the picture is checked against
// the trace: the character's name above it, the character six times its
// size, and the character button in the look its frame says (picked on the
// characters page, share to unlock on the special page).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "picture.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr Color kOutline{0x1b, 0x14, 0x24};
constexpr Color kGreyFace{0xc8, 0xc8, 0xd4};  // the picked look
constexpr Color kCyanFace{0x4f, 0xd0, 0xf0};  // the share-to-unlock look
constexpr double kPictureX = 700, kPictureY = 280;  // 80 above the board's anchor
constexpr int kCharacterHalf = 16 * 6;  // a 32-pixel character at six times its size

struct PageCase {
    const char* name;
    const char* tabClick;  // "x y" of the tab to click, or "" for the page the shop opens on
    const char* label;
    int buttonFrame;
    Color buttonFace;
};

struct ShopPicture : ::testing::TestWithParam<PageCase> {
    TempFolder folder{"brinkhop-shop"};
    const fs::path dir = folder.path();
    int run(const std::string& args) {
        std::string cmd =
            std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BRINKHOP_STEAM=off '") +
            BRINKHOP_EXE + "' " + args + " > '" + (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_P(ShopPicture, ShowsTheCharacterAndTheButtonsLook) {
    const PageCase& c = GetParam();
    std::ofstream input(dir / "in.txt");
    if (*c.tabClick) input << "0 mouse " << c.tabClick << "\n1 mousepress left\n2 mouserelease left\n";
    input.close();
    const fs::path png = dir / "shop.png", traceFile = dir / "t.jsonl";
    ASSERT_EQ(
        run("--headless --seed 1 --frames 8 --room Room_Shop --save-dir '" + dir.string() + "' --input '" +
            (dir / "in.txt").string() + "' --screenshot 7:'" + png.string() + "' --trace '" +
            traceFile.string() + "' --trace-text --trace-kinds Obj_Shop_CharacterButton"),
        0);
    nlohmann::json last;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
    ASSERT_EQ(last["entities"].size(), 1u);
    const auto& button = last["entities"][0];
    EXPECT_EQ(button["frame"], c.buttonFrame);
    bool labelled = false;
    for (const auto& t : last["texts"])
        labelled |= t["text"] == c.label && t["x"] == kPictureX && t["y"] == 200;
    EXPECT_TRUE(labelled) << c.label << " 80 pixels above the picture";

    Picture pic(png);
    ASSERT_NE(pic.surface, nullptr) << IMG_GetError();
    EXPECT_GT(inkAround(pic, kPictureX, 189, 60, 11, kBlack).count, 30) << "the name is drawn in black";
    EXPECT_LT(inkAround(pic, kPictureX, 189, 60, 11, kBlack).bottom, 200) << "standing on the line 80 above";
    InkBox character = inkAround(pic, kPictureX, kPictureY, kCharacterHalf, kCharacterHalf, kOutline);
    EXPECT_GT(character.count, 36 * 40) << "the outline of a character six times its size";
    EXPECT_GT(character.right - character.left, 12 * 6);
    InkBox face = inkAround(pic, button["x"], button["y"], 150, 30, c.buttonFace);
    EXPECT_GT(face.count, 2000) << "the button's face colour";
    EXPECT_GE(face.left, double(button["bbox"][0]));
    EXPECT_LE(face.right, double(button["bbox"][2]));
}

INSTANTIATE_TEST_SUITE_P(Pages, ShopPicture,
                         ::testing::Values(PageCase{"Characters", "", "TOBO", 0, kGreyFace},
                                           PageCase{"Special", "608 130", "FERROW", 3, kCyanFace}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bh
