// The game's executable as level designers and tools run it: headless runs
// from the title to the test level, pictures, and refused arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/types.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test runs the built executable through the shell in a temporary folder of its own and waits
// for it to exit. It then judges the run by the exit code and by what was left in that folder: the
// save file, the trace, the picture and the captured output. run() sends stdout and stderr to
// out.txt, which every run starts afresh, so a test must read it before the next run. trace()
// turns a trace file into one JSON value per frame.
struct GameExe : ::testing::Test {
    bh::TempFolder folder{"brinkhop-exe"};
    const fs::path dir = folder.path();

    // Runs the game with these arguments; returns its exit code.
    int run(const std::string& args) {
        // args goes in unquoted because it holds several options, so callers put single quotes
        // round their own paths.
        std::string cmd =
            std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BRINKHOP_STEAM=local '") +
            BRINKHOP_EXE + "' " + args + " > '" + (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        // std::system gives a wait status, not an exit code. Without a normal exit the result is
        // -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A missing file gives no frames; a line that is not JSON throws and fails the test.
    std::vector<nlohmann::json> trace(const fs::path& file) {
        std::vector<nlohmann::json> frames;
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) frames.push_back(nlohmann::json::parse(line));
        return frames;
    }
};

TEST_F(GameExe, FromTheTitleThroughTheMenuIntoTheLevel) {
    std::ofstream(dir / "input.txt")
        << "# click Play once the splash has gone, then one player, chapter 1, level 1\n"
           "150 mouse 640 540\n150 mousepress left\n151 mouserelease left\n"
           "160 mouse 640 300\n160 mousepress left\n161 mouserelease left\n"
           "170 mouse 205 370\n170 mousepress left\n171 mouserelease left\n"
           "180 mouse 192 212\n180 mousepress left\n181 mouserelease left\n"
           "# skip both rooms of the story once each has faded in\n"
           "260 mouse 1190 650\n260 mousepress left\n261 mouserelease left\n"
           "400 mouse 1190 650\n400 mousepress left\n401 mouserelease left\n"
           "470 press D\n510 press SPACE\n520 release SPACE\n";
    ASSERT_EQ(run("--headless --seed 4 --frames 570 --save-dir '" + dir.string() + "' --input '" +
                  (dir / "input.txt").string() + "' --trace '" + (dir / "t.jsonl").string() +
                  "' --trace-kinds oPlayer"),
              0);
    auto frames = trace(dir / "t.jsonl");
    ASSERT_EQ(frames.size(), 570u);
    std::vector<std::string> rooms;
    for (auto& f : frames)
        if (rooms.empty() || rooms.back() != f["room"]) rooms.push_back(f["room"]);
    EXPECT_EQ(rooms, (std::vector<std::string>{"Room_Inicio", "Room_Menu", "Room_ChapterSelector",
                                               "Room_Chapter1_LvlSelect", "Room_Story1_Chapter1TheVoidPart1",
                                               "Room_Story1_Chapter1TheVoidPart2", "Room_C1_Lvl1"}));

    auto& last = frames.back();
    ASSERT_EQ(last["entities"].size(), 1u);
    auto& player = last["entities"][0];
    EXPECT_GT(player["x"].get<double>(), 300) << "ran right";
    EXPECT_EQ(last["globals"]["JumpsPerformed"], 1);
    EXPECT_TRUE(fs::exists(dir / "Brinkhop.qov"));
    EXPECT_TRUE(fs::exists(dir / "steam")) << "the local Steam stand-in keeps its cloud copy there";
}

TEST_F(GameExe, ScreenshotIsARealPicture) {
    fs::path png = dir / "title.png";
    ASSERT_EQ(run("--headless --seed 1 --frames 3 --save-dir '" + dir.string() + "' --screenshot 2:'" +
                  png.string() + "'"),
              0);
    // In a PNG the width is at byte 16 and the height at byte 20, highest byte first: 0, 0, 5, 0
    // is 5 << 8 = 1280.
    std::ifstream in(png, std::ios::binary);
    unsigned char head[24] = {};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), 24));
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), bh::kScreenWidth);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), bh::kScreenHeight);
}

// An upload from the edit room in a headless run carries a real picture of
// the screen: the software renderer draws the frame of the click.
TEST_F(GameExe, AHeadlessUploadCarriesARealPicture) {
    std::ofstream(dir / "input.txt")
        << "# name a level, OK, then the upload button\n"
           "5 mouse 600 280\n5 mousepress left\n6 mouserelease left\n"
           "10 type Exe Level\n"
           "15 mouse 640 480\n15 mousepress left\n16 mouserelease left\n"
           "30 mouse 1140 660\n30 mousepress left\n31 mouserelease left\n";
    ASSERT_EQ(run("--headless --seed 1 --frames 100 --room Room_LevelEditor_Create_SetUp --save-dir '" +
                  dir.string() + "' --input '" + (dir / "input.txt").string() + "'"),
              0);
    std::ifstream in(dir / "steam" / "workshop" / "1" / "preview.png", std::ios::binary);
    unsigned char head[24] = {};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), 24));
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), bh::kScreenWidth);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), bh::kScreenHeight);
    EXPECT_TRUE(fs::is_regular_file(dir / "steam" / "workshop" / "1" / "content" / "level.tmj"));
}

TEST_F(GameExe, BadArgumentsAndRoomsExitWithTwo) {
    for (const char* args : {"--headless --frames many", "--headless --room NoSuchRoom --frames 1",
                             "--headless --os beos", "--what"}) {
        // A shell can exit with 2 by itself, so the game's own message is looked for as well.
        EXPECT_EQ(run(std::string(args) + " --save-dir '" + dir.string() + "'"), 2) << args;
        std::ifstream out(dir / "out.txt");
        std::stringstream text;
        text << out.rdbuf();
        EXPECT_NE(text.str().find("brinkhop:"), std::string::npos) << args << ": " << text.str();
    }
}

}  // namespace
