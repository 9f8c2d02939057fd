// Finishing a level through its door: what the save file holds afterwards
// (best time, fewest deaths, medal, completed mark), the doors that do
// nothing, the feedback before the next room, and the shipped room order.
#include "game/progress/level_completion.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "game/core/Obj_Controller.h"
#include "game/core/death.h"
#include "game/core/oCamera.h"
#include "game/mechanics/Obj_Door.h"
#include "game/ui/Obj_SplashEffectOut.h"
#include "scenario.h"

namespace bh {
namespace {

// Plays small built levels and the shipped rooms through to the door, then compares the save file,
// the played sounds and the current room with what a finish should leave. The built levels follow
// one path: `enterLevel` prepares the rooms and their order, `step` runs the clock, `playerToDoor`
// sets the player's position, and the next step makes the touch. Results are read back through
// `savedRecord` and `completed`, so the tests see what was stored, not what the game holds in
// memory. A chosen earlier record has to be in `saves` before the door is touched.
constexpr double kFloorTop = 448;
// A standing player's y is 16 above the floor top: 448 - 16 = 432. Measured from the door's y of
// 400 it is 48 - 16 = 32 further down.
constexpr double kStandY = kFloorTop - 16;
constexpr double kDoorX = 400, kDoorY = kFloorTop - 48;
// Turns frame counts into the seconds the save file holds: 510 frames are 8.5 s.
constexpr int kFps = 60;

struct Record {
    double time, deaths;
    std::string medal;
};

// -99 and "(none)" where the file has no such key.
Record savedRecord(SaveFile& saves, const std::string& key) {
    SaveAccess save(saves);
    // The fallback must differ from anything a case stores: 0 is a real death count, and the
    // damaged record below holds 0 and -7.
    return {save.readReal("Best_Time", key, -99), save.readReal("Best_Deaths", key, -99),
            save.readString("Medals", key, "(none)")};
}

double completed(SaveFile& saves, const std::string& key) {
    return SaveAccess(saves).readReal("Completed", key, -99);
}

class CompletionTest : public ScenarioTest {
protected:
    // `enterLevel` uses `game` without a check, so the game is made here, before any test body
    // runs.
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }
    // A level with a floor and a door, followed in the room order by
    // Room_Next; `withController` false leaves the level controller out.
    void enterLevel(const std::string& name, bool withController = true,
                    std::vector<std::string> order = {}) {
        RoomData r = withController ? controllerRoom(name, 800, 480) : openRoom(name, 800, 480);
        floorOfBlocks(r, kFloorTop);
        r.objects.push_back(placed("Obj_Door", kDoorX, kDoorY));
        r.objects.push_back(placed("Obj_Respawn", 64, kStandY));
        // Added even when `order` leaves it out. A name that is not added here, such as
        // Room_NoSuchRoomFile, stays unloadable, and one shut-door case depends on that.
        game->addRoom(openRoom("Room_Next", 640, 480));
        // An empty `order` means the default pair, so this helper cannot set up a game whose room
        // order is empty.
        game->setRoomOrder(order.empty() ? std::vector<std::string>{name, "Room_Next"} : order);
        enter(std::move(r));
    }
    void playerToDoor() {
        ASSERT_NE(player(), nullptr);
        // Moving the player finishes nothing by itself; the door reacts in the next step, which
        // lets a test choose the exact frame of the touch.
        player()->x = kDoorX + 16;
        player()->y = kStandY;
    }
    int count(KindId k) { return game->count(k); }
};

// ---------------------------------------------------------------- records and medals

struct RecordCase {
    const char* name;
    const char* room;
    std::optional<Record> before;  // none: the file as the first start leaves it
    int frames;                    // the clock when the door is touched
    double deaths;
    // Time and deaths are kept as separate bests, so this may mix two runs: 8.5 s from the earlier
    // one and 1 death from the later one.
    Record after;
};

// `CompletionTest` already derives from `::testing::Test`, so only the parameter interface is
// added; `TestWithParam` would bring in a second `Test` base.
class RecordTest : public CompletionTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, TheSaveFileHoldsTheBestOfEveryRun) {
    const RecordCase& c = GetParam();
    // Save keys are room names without the five characters of "Room_": Room_C1_Lvl1 is stored as
    // C1_Lvl1.
    const std::string key = std::string(c.room).substr(5);
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    // Written after the reset, which would otherwise replace it. The block ends the accessor's
    // life before the level is entered.
    if (c.before) {
        SaveAccess save(saves);
        save.write("Best_Time", key, c.before->time);
        save.write("Best_Deaths", key, c.before->deaths);
        save.write("Medals", key, c.before->medal);
    }
    enterLevel(c.room);
    // One frame short, because the touch needs a step of its own: 510 frames are 509 here and 1
    // below. A case with `frames` 1 touches the door in the level's very first step.
    step(c.frames - 1);
    // Set straight into the game's counter, so a case can have any number of deaths without
    // playing them and without their waits adding to the clock.
    globals(*game).Deaths = c.deaths;
    playerToDoor();
    step();  // the touch, in the frame that brings the clock to `frames`

    Record r = savedRecord(saves, key);
    // The tolerance is tight enough to show that times are stored with six decimals: one frame is
    // 1/60 s, and the file must hold 0.016667.
    EXPECT_NEAR(r.time, c.after.time, 1e-9);
    EXPECT_EQ(r.deaths, c.after.deaths);
    EXPECT_EQ(r.medal, c.after.medal);
    EXPECT_EQ(completed(saves, key), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RecordTest,
    ::testing::Values(
        RecordCase{"first_finish", "Room_C1_Lvl1", std::nullopt, 510, 3, {8.5, 3, "Gold"}},
        RecordCase{
            "slower_with_fewer_deaths", "Room_C1_Lvl1", Record{8.5, 3, "Gold"}, 600, 1, {8.5, 1, "Gold"}},
        RecordCase{"exactly_the_gold_time", "Room_C1_Lvl1", std::nullopt, 540, 0, {9, 0, "Gold"}},
        RecordCase{"copper_first", "Room_C1_Lvl4", std::nullopt, 840, 2, {14, 2, "Copper"}},
        RecordCase{"then_silver", "Room_C1_Lvl4", Record{14, 2, "Copper"}, 720, 4, {12, 2, "Silver"}},
        RecordCase{"then_slower_changes_nothing",
                   "Room_C1_Lvl4",
                   Record{12, 2, "Silver"},
                   960,
                   2,
                   {12, 2, "Silver"}},
        // Exactly on each bound of a gold time whose multiples are not whole in
        // floating point (1.2 * 9 is 10.799999999999999).
        RecordCase{"exactly_1_2_gold", "Room_C1_Lvl1", std::nullopt, 648, 0, {10.8, 0, "Silver"}},
        RecordCase{"exactly_1_5_gold", "Room_C1_Lvl1", std::nullopt, 810, 0, {13.5, 0, "Copper"}},
        RecordCase{"a_frame_past_1_2_gold", "Room_C1_Lvl1", std::nullopt, 649, 0, {10.816667, 0, "Copper"}},
        RecordCase{"a_frame_past_1_5_gold", "Room_C1_Lvl1", std::nullopt, 811, 0, {13.516667, 0, "No_Medal"}},
        RecordCase{"exactly_1_2_gold_of_23", "Room_C1_Lvl8", std::nullopt, 1656, 0, {27.6, 0, "Silver"}},
        RecordCase{"exactly_1_5_gold_of_23", "Room_C1_Lvl8", std::nullopt, 2070, 0, {34.5, 0, "Copper"}},
        RecordCase{"above_one_and_a_half_gold", "Room_C1_Lvl4", std::nullopt, 1200, 0, {20, 0, "No_Medal"}},
        RecordCase{"gold_time_one_at_1_5_s", "Room_C3_Lvl10", std::nullopt, 90, 0, {1.5, 0, "Copper"}},
        RecordCase{"gold_time_one_at_1_6_s", "Room_C3_Lvl10", std::nullopt, 96, 0, {1.6, 0, "No_Medal"}},
        RecordCase{"chapter_4_never_a_medal", "Room_C4_Lvl1", std::nullopt, 1, 0, {0.016667, 0, "No_Medal"}},
        RecordCase{"damaged_zero_time_is_no_record",
                   "Room_C1_Lvl1",
                   Record{0, -7, "No_Medal"},
                   600,
                   5,
                   {10, 5, "Silver"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoldTimes, TheTableAndTheLevelsWithout) {
    EXPECT_EQ(GoldTime("C1_Lvl1"), 9);
    EXPECT_EQ(GoldTime("C1_Lvl10"), 78);
    EXPECT_EQ(GoldTime("C2_Lvl10"), 170);
    EXPECT_EQ(GoldTime("C3_Lvl4"), 58);
    EXPECT_EQ(GoldTime("C3_Lvl10"), 1);
    for (const char* none : {"C4_Lvl1", "C8_Lvl10", "MoreLvlsSoon", "", "C1_Lvl11", "C0_Lvl1"})
        EXPECT_EQ(GoldTime(none), 0) << none;
    EXPECT_EQ(medalFor(10, 10), "Gold");
    EXPECT_EQ(medalFor(12, 10), "Silver");
    EXPECT_EQ(medalFor(15, 10), "Copper");
    EXPECT_EQ(medalFor(15.01, 10), "");
    for (double gold : {9.0, 11.0, 23.0, 25.0, 78.0}) {
        EXPECT_EQ(medalFor(gold, gold), "Gold") << gold;
        EXPECT_EQ(medalFor(std::round(1.2 * gold * 10) / 10, gold), "Silver") << gold;
        EXPECT_EQ(medalFor(std::round(1.5 * gold * 10) / 10, gold), "Copper") << gold;
    }
    EXPECT_EQ(medalFor(0.5, 0), "") << "no gold time, no medal";
}

TEST_F(CompletionTest, TheStoredTimeIncludesEveryDeathsWait) {
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    enterLevel("Room_C1_Lvl2");
    int frames = 0;
    // Steps and counts together; a bare `step` in this test would leave `frames` behind the
    // level's clock and spoil the expected time.
    auto run = [&](int n) {
        step(n);
        frames += n;
    };
    run(10);
    for (int death = 0; death < 2; ++death) {
        RestartDeath(*player());
        while (!player()) run(1);
    }
    // Makes sure that both deaths really cost time, at least 35 frames each; without a wait the
    // comparison below would prove nothing about it.
    ASSERT_GE(frames, 10 + 2 * 35);
    playerToDoor();
    run(1);
    Record r = savedRecord(saves, "C1_Lvl2");
    EXPECT_NEAR(r.time, frames / double(kFps), 1e-6);
    EXPECT_EQ(r.deaths, 2);
}

// ---------------------------------------------------------------- the door

TEST_F(CompletionTest, TheTouchRecordsAtOnceThenFadesIntoTheNextRoom) {
    enterLevel("Room_C1_Lvl3");
    step(30);
    playerToDoor();
    step();
    EXPECT_EQ(completed(saves, "C1_Lvl3"), 1) << "recorded at the moment of the touch";
    EXPECT_EQ(timesPlayed("S_Door"), 1);
    EXPECT_EQ(count(kindOf<Obj_SplashEffectOut>()), 1);
    EXPECT_EQ(game->first<Obj_Door>()->frame, 1) << "the door stands open";
    // Kept to show later that the frames spent standing in the open door do not write a longer
    // time.
    double firstTime = savedRecord(saves, "C1_Lvl3").time;

    int frames = 0;
    // The limit turns a room change that never comes into a failed check instead of an endless
    // loop.
    while (game->room().name == "Room_C1_Lvl3" && frames < 120) {
        step();
        ++frames;
    }
    EXPECT_EQ(game->room().name, "Room_Next");
    EXPECT_GE(frames, 40) << "a moment to see the level end";
    EXPECT_EQ(timesPlayed("S_Door"), 1) << "standing in the door finishes the level once";
    EXPECT_EQ(count(kindOf<Obj_SplashEffectOut>()), 0);
    EXPECT_EQ(savedRecord(saves, "C1_Lvl3").time, firstTime);
}

struct ShutCase {
    const char* name;
    std::vector<std::string> order;
    // Part of the reason the door must log, searched for in the captured text.
    const char* why;
};

class ShutDoorTest : public CompletionTest, public ::testing::WithParamInterface<ShutCase> {};

TEST_P(ShutDoorTest, RecordsNothingAndGoesNowhere) {
    const ShutCase& c = GetParam();
    enterLevel("Room_C1_Lvl5", true, c.order);
    step(5);
    playerToDoor();
    // Starts before the step in which the player first touches the door, so the door's one message
    // falls inside the capture.
    DiagCapture capture;
    // Long enough to catch a late room change: a door that leads on has done so within 61 frames
    // in the test without a controller.
    step(90);
    std::string log = capture.log();

    EXPECT_EQ(game->room().name, "Room_C1_Lvl5");
    // -99 means the key was never written, not even as 0.
    EXPECT_EQ(completed(saves, "C1_Lvl5"), -99);
    EXPECT_EQ(savedRecord(saves, "C1_Lvl5").time, -99);
    EXPECT_EQ(timesPlayed("S_Door"), 0);
    EXPECT_EQ(count(kindOf<Obj_SplashEffectOut>()), 0);
    EXPECT_EQ(game->first<Obj_Door>()->frame, 0);
    const std::string saying = "Obj_Door in room Room_C1_Lvl5 does nothing";
    size_t said = log.find(saying);
    ASSERT_NE(said, std::string::npos) << log;
    EXPECT_NE(log.find(c.why), std::string::npos) << log;
    // Searches on from the end of the first hit; the player stands in the door for 90 frames, so a
    // message per frame would show up here.
    EXPECT_EQ(log.find(saying, said + saying.size()), std::string::npos) << "said once: " << log;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ShutDoorTest,
    ::testing::Values(
        ShutCase{"last_of_the_order", {"Room_Next", "Room_C1_Lvl5"}, "last of the room order"},
        ShutCase{"next_room_has_no_file", {"Room_C1_Lvl5", "Room_NoSuchRoomFile"}, "cannot be loaded"},
        ShutCase{"not_in_the_order", {"Room_Next"}, "not in the room order"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompletionTest, WithoutALevelControllerTheDoorRecordsNothingButLeads) {
    enterLevel("Room_C1_Lvl6", false);
    step(5);
    playerToDoor();
    DiagCapture capture;
    // A single step separates the touch, with its message and no record, from the room change that
    // follows within the next 60.
    step();
    std::string log = capture.log();
    EXPECT_NE(log.find("no level controller"), std::string::npos) << log;
    EXPECT_EQ(completed(saves, "C1_Lvl6"), -99);
    step(60);
    EXPECT_EQ(game->room().name, "Room_Next");
}

// ---------------------------------------------------------------- the shipped rooms

class ShippedRoomsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        std::string error;
        // A fatal failure in `SetUp` keeps googletest from running the test body, so no test goes
        // on with an order that failed to load.
        ASSERT_TRUE(game->loadRoomOrder(game->options().dataDir + "/rooms/order.txt", error)) << error;
    }
    int inRoom(const std::string& room, const char* kind) {
        std::string error;
        // `EXPECT` rather than `ASSERT`, since googletest's fatal checks return without a value
        // and cannot be used in a function that returns `int`.
        EXPECT_TRUE(game->start(room, error)) << error;
        return game->count(kindNamed(kind));
    }
};

TEST_F(ShippedRoomsTest, TheRoomOrderRunsFromTheTitleToMoreLevelsSoon) {
    const std::vector<std::string>& order = game->rooms();
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5),
              (std::vector<std::string>{"Room_Inicio", "Room_Menu", "Room_Story1_Chapter1TheVoidPart1",
                                        "Room_Story1_Chapter1TheVoidPart2", "Room_C1_Lvl1"}));
    // The campaign ends in Room_MoreLvlsSoon, which has no door; only test
    // rooms follow it, outside the campaign.
    auto more = std::find(order.begin(), order.end(), "Room_MoreLvlsSoon");
    ASSERT_NE(more, order.end());
    for (auto it = more + 1; it != order.end(); ++it) EXPECT_EQ(it->rfind("Room_Test_", 0), 0u) << *it;
    for (auto it = order.begin(); it != more; ++it) EXPECT_NE(it->rfind("Room_Test_", 0), 0u) << *it;
    for (const std::string& room : order) {
        std::string error;
        EXPECT_TRUE(game->findRoom(room, error)) << room << ": " << error;
    }
}

TEST_F(ShippedRoomsTest, MoreLevelsSoonIsALevelWithoutADoor) {
    EXPECT_EQ(inRoom("Room_MoreLvlsSoon", "Obj_Controller"), 1);
    EXPECT_EQ(game->count(kindOf<Obj_Door>()), 0);
    EXPECT_EQ(game->count(kindOf<oPlayer>()), 1);
}

TEST_F(ShippedRoomsTest, TheTestLevelsDoorLeadsToTheNextRoomOfTheOrder) {
    ASSERT_EQ(inRoom("Room_Test_Level", "Obj_Door"), 1);
    // Asked for before the door is used, because after the room change the answer would belong to
    // the new room.
    const std::string next = game->nextRoomName();
    ASSERT_FALSE(next.empty());
    step();
    // `true` includes suspended entities, so the door is found even when it lies far from the
    // view.
    Entity* door = game->all(kindOf<Obj_Door>(), true).front();
    player()->x = door->x + 16;
    player()->y = door->y + 48 - 16;
    placeCameraForPlayer(*player());  // so the ground there is awake, as after a teleport
    for (int i = 0; i < 120 && game->room().name == "Room_Test_Level"; ++i) step();
    EXPECT_EQ(game->room().name, next);
    EXPECT_EQ(completed(saves, "Test_Level"), 1);
    EXPECT_GT(savedRecord(saves, "Test_Level").time, 0);
}

}  // namespace
}  // namespace bh
