// The road through chapter 3 as a player meets it: from its first level
// every level of the chapter by its replay, each entered through the door of
// the one before, ICY's arena last, and on into the room the room order
// lists after it. The save file then holds a completed mark and a record for
// every level, a gold medal for each but the boss fight (whose gold time no
// win reaches), and the chapter selector opens chapter 4.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/headless.h"
#include "engine/input_script.h"
#include "engine/runner.h"
#include "game/base/save_file.h"
#include "game/progress/level_completion.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 60;
constexpr long long kLevelSpare = 5 * kFps;  // the door's fade and the next room's start
constexpr double kBossPace = 180;            // seconds ICY's replay may take

fs::path orderFile() { return fs::path(BRINKHOP_DATA_DIR) / "rooms" / "order.txt"; }

// Chapter 3's levels as the room order lists them, and the room after them.
std::vector<std::string> chapterRooms(std::string& after) {
    std::ifstream order(orderFile());
    static const std::regex level("Room_C3_Lvl[0-9]+");
    std::vector<std::string> rooms;
    for (std::string line; std::getline(order, line);) {
        if (std::regex_match(line, level)) rooms.push_back(line);
        else if (!rooms.empty()) {
            after = line;
            break;
        }
    }
    return rooms;
}

std::vector<ScriptEvent> replayOf(const std::string& room) {
    std::ifstream in(fs::path(BRINKHOP_DATA_DIR) / "rooms" / "replays" / (room + ".input"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << room << " has no replay";
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(parseInputScript(text.str(), events, error)) << room << ": " << error;
    return events;
}

class Chapter3RoadTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-road3"};
    const fs::path saveDir = folder.path();
};

TEST_F(Chapter3RoadTest, ThroughEveryLevelOfTheChapterToTheRoomAfter) {
    std::string after;
    const std::vector<std::string> levels = chapterRooms(after);
    ASSERT_FALSE(levels.empty());
    ASSERT_EQ(levels.back(), "Room_C3_Lvl10") << "the boss fight ends the chapter";
    ASSERT_FALSE(after.empty());

    // Every level visit starts from seed 1, as the run that made its replay did.
    RunnerOptions run = headlessRun(saveDir.string(), levels.front());
    run.visitSeeded = true;
    run.visitSeed = 1;
    TestWorld world;
    ASSERT_TRUE(world.start(run, gameHooks()));
    Game& game = *world;

    long long limit = 0;
    for (const std::string& room : levels) {
        const double gold = GoldTime(levelKeyOfRoom(room));
        limit += static_cast<long long>((room == levels.back() ? kBossPace : gold) * kFps) + kLevelSpare;
    }
    std::vector<ScriptEvent> script = replayOf(levels.front());
    size_t next = 0;
    long long roomStart = 0;
    std::string room = game.room().name;
    std::vector<std::string> rooms = {room};
    for (long long f = 0; f < limit && game.running() && room != after; ++f) {
        while (next < script.size() && script[next].frame + roomStart <= f)
            applyScriptEvent(script[next++], game.input, &world.system);
        game.step();
        if (game.room().name == room) continue;
        room = game.room().name;
        rooms.push_back(room);
        if (room == after) break;
        // Whatever was still held is let go between two levels.
        for (int code : {key::A, key::D, key::Space}) game.input.keyUp(code);
        next = 0;
        roomStart = f + 1;
        script = replayOf(room);
    }

    std::vector<std::string> expected = levels;
    expected.push_back(after);
    EXPECT_EQ(rooms, expected);

    SaveFile saves(saveDir.string());
    {
        SaveAccess save(saves);
        for (const std::string& level : levels) {
            const std::string key = levelKeyOfRoom(level);
            EXPECT_EQ(save.readReal("Completed", key, 0), 1) << key;
            const double best = save.readReal("Best_Time", key, -1);
            EXPECT_GT(best, 0) << key;
            EXPECT_GE(save.readReal("Best_Deaths", key, -1), 0) << key;
            const bool boss = level == levels.back();
            if (!boss) { EXPECT_LE(best, GoldTime(key)) << key; }
            EXPECT_EQ(save.readString("Medals", key, ""), boss ? "No_Medal" : "Gold") << key;
        }
    }

    // With the boss beaten, the chapter selector opens chapter 4.
    game.gotoRoom("Room_ChapterSelector");
    for (int i = 0; i < 3; ++i) game.step();
    ASSERT_EQ(game.room().name, "Room_ChapterSelector");
    std::vector<Entity*> chapter4Button = game.all(Kinds::registry().find("Obj_Chapter4"));
    ASSERT_EQ(chapter4Button.size(), 1u);
    game.input.mouseRoom(chapter4Button[0]->x, chapter4Button[0]->y);
    game.input.mouseButton(MouseButton::Left, true);
    game.step();
    game.input.mouseButton(MouseButton::Left, false);
    for (int i = 0; i < 3; ++i) game.step();
    EXPECT_EQ(game.room().name, "Room_Chapter4_LvlSelect");
}

}  // namespace
}  // namespace bh
