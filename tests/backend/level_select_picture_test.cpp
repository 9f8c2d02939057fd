// The four level selects as the game draws them: the executable renders
// each room on a save with mixed records (open with a gold medal, open
// without a medal, open without records, locked) and the picture is checked
// against the trace: every record text and level number is drawn, on its
// own button, and only the gold button shows a gold medal.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "game/base/save_file.h"
#include "game/progress/Obj_LevelPick.h"
#include "picture.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// Checks a level select by comparing two accounts of the same frame, the trace and the screenshot.
// keysOf() lists the room's ten level keys in order, and writeSave() gives the first three their
// states by that order. The executable then runs on this save, and its trace says where each
// button and text is. The pixels at those places must agree, with isGold() picking out the medal.
bool isGold(Color c) {
    for (Color gold :
         {Color{0x8a, 0x5a, 0x10}, Color{0xd0, 0x9a, 0x20}, Color{0xf4, 0xd0, 0x40}, Color{0xff, 0xf4, 0xa0}})
        if (c == gold) return true;
    return false;
}

// One button from the trace. Its room coordinates are used as picture pixels without any
// conversion.
struct Button {
    std::string key;
    bool open = false;
    double x = 0, y = 0, left = 0, top = 0, right = 0, bottom = 0;
};

struct LevelSelectPicture : ::testing::TestWithParam<int> {
    TempFolder folder{"brinkhop-select"};
    const fs::path dir = folder.path();

    // The save: the room's first three buttons open, the first with a gold
    // record, the second with a record and no medal, the third with none.
    void writeSave(const std::vector<std::string>& keys) {
        SaveFile saves(dir.string());
        Scr_Saving_ResetAll(saves, OsKind::Desktop);
        SaveAccess save(saves);
        for (int k = 0; k < 3; ++k) {
            std::optional<LevelKeyParts> parts = parseLevelKey(keys[k]);
            ASSERT_TRUE(parts);
            std::string previous = previousLevelKey(parts->chapter, parts->level);
            if (!previous.empty()) save.write("Completed", previous, 1);
        }
        save.write("Best_Time", keys[0], 8.4);
        save.write("Best_Deaths", keys[0], 3);
        save.write("Medals", keys[0], std::string_view("Gold"));
        save.write("Best_Time", keys[1], 605);
        save.write("Best_Deaths", keys[1], 12);
        ASSERT_TRUE(save.close());
        // Saves are written on a thread of their own: on the disk before the
        // game that reads them starts.
        ASSERT_TRUE(saves.flush());
    }
    int run(const std::string& args) {
        std::string cmd =
            std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BRINKHOP_STEAM=off '") +
            BRINKHOP_EXE + "' " + args + " > '" + (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Chapter 4 has only two keys of its own: its list is C4_Lvl1, C4_Lvl2, then C3_Lvl3 to C3_Lvl10.
std::vector<std::string> keysOf(int chapter) {
    std::vector<std::string> keys;
    for (int level = 1; level <= 10; ++level)
        keys.push_back(chapter == 4 && level > 2 ? levelKey(3, level) : levelKey(chapter, level));
    return keys;
}

TEST_P(LevelSelectPicture, TheTextsSitOnTheirButtons) {
    const int chapter = GetParam();
    const std::string room = "Room_Chapter" + std::to_string(chapter) + "_LvlSelect";
    const std::vector<std::string> keys = keysOf(chapter);
    writeSave(keys);
    if (HasFatalFailure()) return;
    const fs::path png = dir / "select.png", traceFile = dir / "t.jsonl";
    // Frames count from 0, so frame 3 is the last of the four. The screenshot and the last trace
    // line therefore show the same moment.
    ASSERT_EQ(run("--headless --seed 1 --frames 4 --room " + room + " --save-dir '" + dir.string() +
                  "' --screenshot 3:'" + png.string() + "' --trace '" + traceFile.string() +
                  "' --trace-text --trace-kinds Obj_LevelPick"),
              0);

    nlohmann::json last;
    std::ifstream in(traceFile);
    // Only the last line is kept. With an empty trace, last stays null and the frame check below
    // fails.
    for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
    ASSERT_EQ(last["frame"], 3);
    std::map<std::string, Button> buttons;
    for (const auto& e : last["entities"]) {
        Button b;
        b.key = e["fields"]["ThisLvl"];
        b.open = e["fields"]["previousCompleted"];
        b.x = e["x"];
        b.y = e["y"];
        b.left = e["bbox"][0];
        b.top = e["bbox"][1];
        b.right = e["bbox"][2];
        b.bottom = e["bbox"][3];
        buttons[b.key] = b;
    }
    // The map is keyed by level, so two buttons with the same key would leave fewer than ten
    // entries.
    ASSERT_EQ(buttons.size(), 10u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(buttons[keys[k]].open, k < 3) << keys[k];

    Picture pic(png);
    ASSERT_NE(pic.surface, nullptr) << IMG_GetError();
    ASSERT_EQ(pic.surface->w, kScreenWidth);

    // Each text the trace has, found in the picture, inside its button.
    const std::map<std::string, std::pair<std::string, std::string>> records = {
        {keys[0], {"08s", "3"}}, {keys[1], {"10m:05s", "12"}}, {keys[2], {"???", "???"}}};
    // Positions are compared exactly; a text even a fraction off is not found and gives "".
    auto drawnAt = [&](double x, double y) -> std::string {
        for (const auto& t : last["texts"])
            if (t["x"] == x && t["y"] == y) return t["text"];
        return "";
    };
    // The map goes in text order, with C1_Lvl10 before C1_Lvl2, so the checks below go by key and
    // never by position.
    for (const auto& [key, button] : buttons) {
        SCOPED_TRACE(key);
        const auto& b = button;  // clang 14 lambdas cannot capture a structured binding
        // More than 8 pixels are asked for, so a few stray ones do not pass as a text.
        auto sitsOnButton = [&](const InkBox& ink) {
            EXPECT_GT(ink.count, 8);
            EXPECT_GE(ink.left, b.left);
            EXPECT_GE(ink.top, b.top);
            EXPECT_LE(ink.right, b.right);
            EXPECT_LE(ink.bottom, b.bottom);
        };
        // Skips the six characters before the level: "C2_Lvl10" gives "10". This needs a chapter
        // of one digit.
        const std::string number = key.substr(6);
        EXPECT_EQ(drawnAt(b.x + 30, b.y - 20), number);
        sitsOnButton(inkAround(pic, b.x + 30, b.y - 20, 40, 30, kWhite));

        const bool gold = key == keys[0];
        // Counts over a square of 48 by 48 pixels centred 51 left of and 75 above the button's
        // position. For a button at (200, 300) that is x 125 to 172 and y 201 to 248.
        int goldPixels = 0;
        for (int y = int(b.y) - 75 - 24; y < int(b.y) - 75 + 24; ++y)
            for (int x = int(b.x) - 51 - 24; x < int(b.x) - 51 + 24; ++x) goldPixels += isGold(pic.at(x, y));
        // Works both ways: the gold button needs more than 40 such pixels, and every other button,
        // locked ones included, may have at most 40.
        EXPECT_EQ(goldPixels > 40, gold) << goldPixels << " gold pixels where the medal sits";

        auto shown = records.find(key);
        // Only the three open buttons have an entry, so the other seven take this branch.
        if (shown == records.end()) {
            EXPECT_EQ(drawnAt(b.x + 14, b.y + 64), "") << "a locked button shows no time";
            EXPECT_EQ(inkAround(pic, b.x + 14, b.y + 64, 40, 12, kBlack).count, 0);
            continue;
        }
        EXPECT_EQ(drawnAt(b.x + 14, b.y + 64), shown->second.first);
        EXPECT_EQ(drawnAt(b.x + 14, b.y + 94), shown->second.second);
        // The time and the deaths are 30 pixels apart, further than the 12 given here, so neither
        // search picks up the other line.
        sitsOnButton(inkAround(pic, b.x + 14, b.y + 64, 40, 12, kBlack));
        sitsOnButton(inkAround(pic, b.x + 14, b.y + 94, 40, 12, kBlack));
    }
}

// One run for each chapter; the suffix, such as Chapter1, names the room in the test's name.
INSTANTIATE_TEST_SUITE_P(Chapters, LevelSelectPicture, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

}  // namespace
}  // namespace bh
