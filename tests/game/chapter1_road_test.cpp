// The whole road of chapter 1, as a player meets it: from the opening room
// through the title, the main menu, the chapter selector and the chapter-1
// level select into the story (its narrated room skipped, its scene played:
// walk right until the character runs on by itself and falls into the
// void), then every level of the chapter by its replay, each entered through the door of the one before,
// and on into the room the room order lists after the last level. The save file then holds a
// completed mark, a record and a gold medal for every level, and the
// chapter-2 button is open.
//
// Then the road of chapter 2: from the first boss fight, the last level of
// chapter 1, through all ten levels of chapter 2, each by its replay and
// through the door of the one before, into the room after them; the save
// file then holds gold for every level of chapter 2 and chapter 3 opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

constexpr int kChapter1Levels = 10;
constexpr int kFps = 60;
constexpr long long kLevelSpare = 5 * kFps;  // the door's fade and the next room's start

// Play once the splash has gone, then one player, chapter 1, level 1.
constexpr const char* kMenuClicks =
    "150 mouse 640 540\n150 mousepress left\n151 mouserelease left\n"
    "160 mouse 640 300\n160 mousepress left\n161 mouserelease left\n"
    "170 mouse 205 370\n170 mousepress left\n171 mouserelease left\n"
    "180 mouse 192 212\n180 mousepress left\n181 mouserelease left\n";

// The story's first room is skipped once its fade-in has gone; in its scene
// the player holds right.
constexpr const char* kSkipStoryRoom = "80 mouse 1190 650\n80 mousepress left\n81 mouserelease left\n";
constexpr const char* kWalkIntoTheStory = "70 press D\n";

std::vector<ScriptEvent> parse(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(parseInputScript(text, events, error)) << error;
    return events;
}

std::vector<ScriptEvent> replayOf(const std::string& room) {
    std::ifstream in(fs::path(BRINKHOP_DATA_DIR) / "rooms" / "replays" / (room + ".input"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << room << " has no replay";
    return parse(text.str());
}

std::string levelRoom(int level, int chapter = 1) { return "Room_" + levelKey(chapter, level); }

// The room the room order lists after `room` (the door leads there).
std::string roomAfter(const std::string& room) {
    std::ifstream order(fs::path(BRINKHOP_DATA_DIR) / "rooms" / "order.txt");
    for (std::string line; std::getline(order, line);)
        if (line == room) {
            std::getline(order, line);
            return line;
        }
    return "";
}

// Opens the chapter `chapter` from the chapter selector; returns the room it leads to.
std::string openChapter(Game& game, int chapter) {
    game.gotoRoom("Room_ChapterSelector");
    for (int i = 0; i < 3; ++i) game.step();
    EXPECT_EQ(game.room().name, "Room_ChapterSelector");
    const std::string kind = "Obj_Chapter" + std::to_string(chapter);
    std::vector<Entity*> button = game.all(Kinds::registry().find(kind.c_str()));
    if (button.size() != 1u) {
        ADD_FAILURE() << "the chapter selector has " << button.size() << " " << kind;
        return game.room().name;
    }
    game.input.mouseRoom(button[0]->x, button[0]->y);
    game.input.mouseButton(MouseButton::Left, true);
    game.step();
    game.input.mouseButton(MouseButton::Left, false);
    for (int i = 0; i < 3; ++i) game.step();
    return game.room().name;
}

class Chapter1RoadTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-road"};
    const fs::path saveDir = folder.path();
};

TEST_F(Chapter1RoadTest, FromTheTitleThroughAllTenLevelsToTheRoomAfter) {
    // The replays were made by runs started in their rooms with seed 1, and
    // the boss fight's is a robot's answer to the boss's random choices:
    // every level visit starts from seed 1 as such a run's does.
    RunnerOptions run = headlessRun(saveDir.string(), "");
    run.visitSeeded = true;
    run.visitSeed = 1;
    TestWorld world;
    ASSERT_TRUE(world.start(run, gameHooks()));
    Game& game = *world;

    // Each room's script plays from the first frame in that room.
    std::vector<ScriptEvent> script = parse(kMenuClicks);
    size_t next = 0;
    long long roomStart = 0;
    std::string room = game.room().name;
    std::vector<std::string> rooms = {room};
    long long limit = 60 * kFps;
    for (int level = 1; level <= kChapter1Levels; ++level)
        limit += static_cast<long long>(GoldTime("C1_Lvl" + std::to_string(level)) * kFps) + kLevelSpare;
    // The room the last level's door leads into: the next chapter's first
    // room of the order, or the room that says more levels are coming.
    const std::string after = roomAfter(levelRoom(kChapter1Levels));
    ASSERT_FALSE(after.empty());
    for (long long f = 0; f < limit && game.running() && room != after; ++f) {
        while (next < script.size() && script[next].frame + roomStart <= f)
            applyScriptEvent(script[next++], game.input, &world.system);
        game.step();
        if (game.room().name == room) continue;
        room = game.room().name;
        rooms.push_back(room);
        // The menu clicks run on through the menu rooms; the story's rooms
        // and a level's replay begin with their room, after whatever was
        // still held is let go, as a player's hands would be between two
        // levels.
        bool story = room == "Room_Story1_Chapter1TheVoidPart1" || room == "Room_Story1_Chapter1TheVoidPart2";
        bool level = room.rfind("Room_C1_Lvl", 0) == 0 || room.rfind("Room_C2_Lvl", 0) == 0;
        if (!level && !story) continue;
        for (int code : {key::A, key::D, key::Space}) game.input.keyUp(code);
        next = 0;
        roomStart = f + 1;
        if (story) {
            script = parse(room == "Room_Story1_Chapter1TheVoidPart1" ? kSkipStoryRoom : kWalkIntoTheStory);
            continue;
        }
        script = replayOf(room);
    }

    std::vector<std::string> expected = {"Room_Inicio",
                                         "Room_Menu",
                                         "Room_ChapterSelector",
                                         "Room_Chapter1_LvlSelect",
                                         "Room_Story1_Chapter1TheVoidPart1",
                                         "Room_Story1_Chapter1TheVoidPart2"};
    for (int level = 1; level <= kChapter1Levels; ++level) expected.push_back(levelRoom(level));
    expected.push_back(after);
    EXPECT_EQ(rooms, expected);

    SaveFile saves(saveDir.string());
    {
        SaveAccess save(saves);
        for (int level = 1; level <= kChapter1Levels; ++level) {
            const std::string key = "C1_Lvl" + std::to_string(level);
            EXPECT_EQ(save.readReal("Completed", key, 0), 1) << key;
            double best = save.readReal("Best_Time", key, -1);
            EXPECT_GT(best, 0) << key;
            EXPECT_LE(best, GoldTime(key)) << key;
            EXPECT_GE(save.readReal("Best_Deaths", key, -1), 0) << key;
            EXPECT_EQ(save.readString("Medals", key, ""), "Gold") << key;
        }
    }

    // With chapter 1 done, the chapter selector opens chapter 2.
    EXPECT_EQ(openChapter(game, 2), "Room_Chapter2_LvlSelect");
}

constexpr int kChapter2 = 2;
constexpr int kChapter2Levels = 10;

class Chapter2RoadTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-road2"};
    const fs::path saveDir = folder.path();
};

TEST_F(Chapter2RoadTest, FromTheFirstBossThroughAllTenLevelsToTheRoomAfter) {
    // Every level visit starts from seed 1, as the replays' runs did.
    const std::string first = levelRoom(kChapter1Levels);
    RunnerOptions run = headlessRun(saveDir.string(), first);
    run.visitSeeded = true;
    run.visitSeed = 1;
    TestWorld world;
    ASSERT_TRUE(world.start(run, gameHooks()));
    Game& game = *world;
    ASSERT_EQ(game.room().name, first);

    const std::string after = roomAfter(levelRoom(kChapter2Levels, kChapter2));
    ASSERT_FALSE(after.empty());
    long long limit = static_cast<long long>(GoldTime(levelKey(1, kChapter1Levels)) * kFps) + kLevelSpare;
    for (int level = 1; level <= kChapter2Levels; ++level)
        limit += static_cast<long long>(GoldTime(levelKey(kChapter2, level)) * kFps) + kLevelSpare;

    // Each level's replay plays from its room's first frame, the keys still
    // held at the door let go.
    std::vector<ScriptEvent> script = replayOf(first);
    size_t next = 0;
    long long roomStart = 0;
    std::string room = first;
    std::vector<std::string> rooms = {room};
    for (long long f = 0; f < limit && game.running() && room != after; ++f) {
        while (next < script.size() && script[next].frame + roomStart <= f)
            applyScriptEvent(script[next++], game.input, &world.system);
        game.step();
        if (game.room().name == room) continue;
        room = game.room().name;
        rooms.push_back(room);
        if (room.rfind("Room_C2_Lvl", 0) != 0) continue;
        for (int code : {key::A, key::D, key::Space}) game.input.keyUp(code);
        next = 0;
        roomStart = f + 1;
        script = replayOf(room);
    }

    std::vector<std::string> expected = {first};
    for (int level = 1; level <= kChapter2Levels; ++level) expected.push_back(levelRoom(level, kChapter2));
    expected.push_back(after);
    EXPECT_EQ(rooms, expected);

    SaveFile saves(saveDir.string());
    {
        SaveAccess save(saves);
        for (int level = 1; level <= kChapter2Levels; ++level) {
            const std::string key = levelKey(kChapter2, level);
            EXPECT_EQ(save.readReal("Completed", key, 0), 1) << key;
            double best = save.readReal("Best_Time", key, -1);
            EXPECT_GT(best, 0) << key;
            EXPECT_LE(best, GoldTime(key)) << key;
            EXPECT_EQ(save.readString("Medals", key, ""), "Gold") << key;
        }
    }
    // With chapter 2 done, the chapter selector opens chapter 3.
    EXPECT_EQ(openChapter(game, 3), "Room_Chapter3_LvlSelect");
}

}  // namespace
}  // namespace bh
