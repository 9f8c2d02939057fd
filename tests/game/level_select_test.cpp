// Scenarios for the level buttons of the level selects: which levels are
// open on a given save, what an open and a locked button show, how times
// are written, and keys that name no level or no room.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/diagnostics.h"
#include "game/progress/Obj_LevelPick.h"
#include "game/ui/menu_navigation.h"
#include "menu_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

// Opens level-select rooms on a chosen save and checks the `Obj_LevelPick` buttons through their
// fields, the drawing commands of the last frame and the effect of a click. Progress goes into
// `saves` first, then a room is opened, and the two frames `open` runs let the buttons read that
// progress and draw it. `button` finds a button by its key, `openButtonRoom` builds a room around
// a single key, valid or not, and `textsNear` picks out texts by position. The functions that
// format times and deaths, choose medal frames and parse keys are also tested alone, without a
// game.
class LevelSelectTest : public MenuTest {
protected:
    Obj_LevelPick* button(const std::string& key) {
        for (Obj_LevelPick* b : game->all<Obj_LevelPick>())
            if (b->ThisLvl == key) return b;
        // Not fatal, because the function must return a value; callers check the result for null
        // before they use it.
        ADD_FAILURE() << "no button " << key << " in " << game->room().name;
        return nullptr;
    }
    // A small room with one level button for `key`.
    void openButtonRoom(const std::string& key) {
        RoomData r = openRoom("Room_ButtonTest", kScreenWidth, kScreenHeight);
        PlacedObject p = placed("Obj_LevelPick", 640, 360);
        // The key travels as a placed object's setting, and no check stops a bad one on the way,
        // so the tests can hand the button any string.
        p.settings.push_back(Setting{"ThisLvl", key});
        r.objects.push_back(p);
        game->addRoom(r);
        open("Room_ButtonTest");
    }
    std::vector<DrawCommand> textsNear(double x, double y) const {
        std::vector<DrawCommand> out;
        // Positions must match exactly, so a text drawn one pixel off is left out and the caller's
        // size check fails.
        for (const DrawCommand& t : draw.texts())
            if (t.x == x && t.y == y) out.push_back(t);
        return out;
    }
};

// ---------------------------------------------------------------- the unlock chain

struct UnlockCase {
    const char* name;
    std::vector<const char*> completed;
    const char* room;
    // Compared with every button in the room, so a level that opens by mistake fails just as one
    // that stays shut.
    std::set<std::string> open;  // every other button of the room is locked
};

class UnlockTest : public LevelSelectTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, ALevelOpensWhenTheOneBeforeItIsCompleted) {
    const UnlockCase& c = GetParam();
    SaveAccess save(saves);
    for (const char* key : c.completed) save.write("Completed", key, 1);
    // The accessor stays in scope until the test ends, so it is closed by hand before the room
    // opens and the buttons read the file.
    save.close();
    open(c.room);
    std::vector<Obj_LevelPick*> buttons = game->all<Obj_LevelPick>();
    ASSERT_EQ(buttons.size(), 10u);
    for (Obj_LevelPick* b : buttons) {
        // Until a button is set up, its `previousCompleted` and `frame` say nothing about the
        // save, so this is checked first and ends the test if false.
        ASSERT_TRUE(b->setUp);
        const bool expected = c.open.count(b->ThisLvl) > 0;
        EXPECT_EQ(b->previousCompleted, expected) << b->ThisLvl;
        EXPECT_EQ(b->frame, expected ? 0 : 1) << b->ThisLvl << ": frame 0 open, 1 locked";
    }
}

// Only the level before counts, not the level itself. With C1_Lvl2 and C1_Lvl7 completed, C1_Lvl3
// and C1_Lvl8 open, but C1_Lvl2 stays locked because C1_Lvl1 is not completed. C1_Lvl1 has no
// level before it and is open on a fresh save. Chapters chain through level 10: C1_Lvl10 opens
// C2_Lvl1, while C1_Lvl9 opens nothing in chapter 2.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnlockTest,
    ::testing::Values(
        UnlockCase{"FreshSave", {}, "Room_Chapter1_LvlSelect", {"C1_Lvl1"}},
        UnlockCase{"HalfOfChapter1",
                   {"C1_Lvl1", "C1_Lvl2", "C1_Lvl3", "C1_Lvl4"},
                   "Room_Chapter1_LvlSelect",
                   {"C1_Lvl1", "C1_Lvl2", "C1_Lvl3", "C1_Lvl4", "C1_Lvl5"}},
        UnlockCase{"AGapOpensOnlyWhatFollowsACompletedLevel",
                   {"C1_Lvl2", "C1_Lvl7"},
                   "Room_Chapter1_LvlSelect",
                   {"C1_Lvl1", "C1_Lvl3", "C1_Lvl8"}},
        UnlockCase{"Chapter2WaitsForTheBoss", {"C1_Lvl9"}, "Room_Chapter2_LvlSelect", {}},
        UnlockCase{"Chapter1BossOpensChapter2", {"C1_Lvl10"}, "Room_Chapter2_LvlSelect", {"C2_Lvl1"}},
        UnlockCase{"Chapter4RoomFollowsChapter3", {"C3_Lvl4"}, "Room_Chapter4_LvlSelect", {"C3_Lvl5"}},
        UnlockCase{"Chapter4RoomItsOwnLevels",
                   {"C3_Lvl10", "C4_Lvl1"},
                   "Room_Chapter4_LvlSelect",
                   {"C4_Lvl1", "C4_Lvl2"}},
        UnlockCase{"Chapter4LevelsDoNotOpenChapter3Keys",
                   {"C4_Lvl1", "C4_Lvl2", "C4_Lvl3"},
                   "Room_Chapter4_LvlSelect",
                   {"C4_Lvl2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectTest, TheChapter4RoomHoldsTwoChapter4KeysAndEightChapter3Keys) {
    open("Room_Chapter4_LvlSelect");
    std::vector<std::string> keys;
    for (Obj_LevelPick* b : game->all<Obj_LevelPick>()) keys.push_back(b->ThisLvl);
    // The order is by text, not by number, which is why C3_Lvl10 comes before C3_Lvl3 in the
    // expected list.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"C3_Lvl10", "C3_Lvl3", "C3_Lvl4", "C3_Lvl5", "C3_Lvl6",
                                              "C3_Lvl7", "C3_Lvl8", "C3_Lvl9", "C4_Lvl1", "C4_Lvl2"}));
    // The look follows the chapter in the button's key, not the room, so two different pictures
    // appear in this one room.
    for (Obj_LevelPick* b : game->all<Obj_LevelPick>())
        EXPECT_EQ(game->assets.info(b->sprite).name,
                  b->chapter == 3 ? "Spr_BaseLvlSelector_C3" : "Spr_BaseLvlSelector_C4");
}

// ---------------------------------------------------------------- the chapter-4 select

// Its ten buttons hold chapter 4's two levels and chapter 3's levels 3 to
// 10. Each open button starts the room of its own key (rooms this build does
// not have yet are stood in for by empty rooms of that name); a locked one
// keeps the select.
struct Chapter4Case {
    const char* name;
    std::vector<const char*> completed;
    std::set<std::string> open;
};

class Chapter4SelectTest : public LevelSelectTest, public ::testing::WithParamInterface<Chapter4Case> {};

TEST_P(Chapter4SelectTest, OpenButtonsStartTheirOwnLevelAndLockedOnesNothing) {
    const Chapter4Case& c = GetParam();
    {
        SaveAccess save(saves);
        for (const char* key : c.completed) save.write("Completed", key, 1);
    }
    const char* const keys[] = {"C4_Lvl1", "C4_Lvl2", "C3_Lvl3", "C3_Lvl4", "C3_Lvl5",
                                "C3_Lvl6", "C3_Lvl7", "C3_Lvl8", "C3_Lvl9", "C3_Lvl10"};
    for (const char* key : keys)
        if (!roomExists(*game, std::string("Room_") + key)) addEmptyRoom(std::string("Room_") + key);
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        open("Room_Chapter4_LvlSelect");
        Obj_LevelPick* b = button(key);
        ASSERT_NE(b, nullptr);
        const bool isOpen = c.open.count(key) > 0;
        EXPECT_EQ(b->frame, isOpen ? 0 : 1);
        clickAt(b->x, b->y);
        EXPECT_EQ(game->room().name, isOpen ? std::string("Room_") + key : "Room_Chapter4_LvlSelect");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, Chapter4SelectTest,
    ::testing::Values(
        Chapter4Case{"FreshSave", {}, {}},
        Chapter4Case{"Chapter3Level4OpensLevel5", {"C3_Lvl4"}, {"C3_Lvl5"}},
        Chapter4Case{"TheBossOfChapter3OpensChapter4", {"C3_Lvl10"}, {"C4_Lvl1"}},
        Chapter4Case{"Chapter4Level1OpensLevel2", {"C4_Lvl1"}, {"C4_Lvl2"}},
        Chapter4Case{"Chapter3Through", {"C3_Lvl2", "C3_Lvl3", "C3_Lvl4", "C3_Lvl5", "C3_Lvl6", "C3_Lvl7",
                                          "C3_Lvl8", "C3_Lvl9", "C3_Lvl10"},
                     {"C3_Lvl3", "C3_Lvl4", "C3_Lvl5", "C3_Lvl6", "C3_Lvl7", "C3_Lvl8", "C3_Lvl9", "C3_Lvl10",
                      "C4_Lvl1"}},
        Chapter4Case{"Chapter4LevelsOpenNoChapter3Button", {"C4_Lvl1", "C4_Lvl2"}, {"C4_Lvl2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- what a button shows

TEST_F(LevelSelectTest, AnOpenButtonShowsMedalTimeAndDeathsOnItsButton) {
    record("C1_Lvl1", 8.4, 3, "Gold");
    record("C1_Lvl2", 75, 0, "Silver");
    complete({"C1_Lvl3"});  // skipped: completed, but no records
    open("Room_Chapter1_LvlSelect");

    struct Shown {
        const char* key;
        int medalFrame;
        const char* time;
        const char* deaths;
    };
    // C1_Lvl4 is open because C1_Lvl3 is completed, though it was never finished itself; with no
    // record of its own it looks just like the skipped level. 75 s is one minute and 15 s.
    for (const Shown& s : {Shown{"C1_Lvl1", 0, "08s", "3"}, Shown{"C1_Lvl2", 1, "01m:15s", "0"},
                           Shown{"C1_Lvl3", 3, "???", "???"}, Shown{"C1_Lvl4", 3, "???", "???"}}) {
        SCOPED_TRACE(s.key);
        Obj_LevelPick* b = button(s.key);
        ASSERT_NE(b, nullptr);
        const std::vector<DrawCommand> pictures = draw.sprites();
        // Other buttons may draw the same picture, so the medal is recognised by its place as
        // well: 51 left of and 75 above this button's origin.
        auto medal = std::find_if(pictures.begin(), pictures.end(), [&](const DrawCommand& p) {
            return p.image == "Spr_Medalla" && p.x == b->x - 51 && p.y == b->y - 75;
        });
        ASSERT_NE(medal, pictures.end());
        EXPECT_EQ(medal->frame, s.medalFrame);
        auto time = textsNear(b->x + 14, b->y + 64);
        ASSERT_EQ(time.size(), 1u);
        EXPECT_EQ(time[0].text, s.time);
        EXPECT_EQ(time[0].font, "Font_LevelSelectScores");
        EXPECT_EQ(time[0].color, kBlack);
        // The deaths stand in the same column as the time, 30 lower.
        auto deaths = textsNear(b->x + 14, b->y + 94);
        ASSERT_EQ(deaths.size(), 1u);
        EXPECT_EQ(deaths[0].text, s.deaths);
    }
}

TEST_F(LevelSelectTest, ALockedButtonShowsOnlyItsNumber) {
    open("Room_Chapter1_LvlSelect");
    for (const char* key : {"C1_Lvl2", "C1_Lvl10"}) {
        SCOPED_TRACE(key);
        Obj_LevelPick* b = button(key);
        ASSERT_NE(b, nullptr);
        std::vector<DrawCommand> mine;
        // Takes every text inside the button's box, wherever it is, so a time or death count drawn
        // on a locked button would raise the number above one.
        for (const DrawCommand& t : draw.texts())
            if (b->bbox().contains(t.x, t.y)) mine.push_back(t);
        ASSERT_EQ(mine.size(), 1u);
        // Drops the six characters before the number: C1_Lvl10 shows 10. Both a one-digit and a
        // two-digit level are tried.
        EXPECT_EQ(mine[0].text, std::string(key).substr(6));
        EXPECT_EQ(mine[0].x, b->x + 30);
        EXPECT_EQ(mine[0].y, b->y - 20);
        EXPECT_EQ(mine[0].font, "Font_LevelSelectorNumbs");
        EXPECT_EQ(mine[0].color, kWhite);
        for (const DrawCommand& p : draw.sprites())
            EXPECT_FALSE(p.image == "Spr_Medalla" && b->bbox().contains(p.x, p.y));
    }
}

TEST_F(LevelSelectTest, RecordsShowOnlyOnceTheButtonIsSetUp) {
    record("C1_Lvl1", 8.4, 3, "Gold");
    // `enter` alone, because `open` would also run two frames and the button would be set up
    // before it could be looked at.
    enter("Room_Chapter1_LvlSelect");
    Obj_LevelPick* first = button("C1_Lvl1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->setUp) << "waits a frame for the room's settings";
    step();
    EXPECT_TRUE(first->setUp);
    EXPECT_EQ(textsNear(first->x + 14, first->y + 64).size(), 1u);
}

// ---------------------------------------------------------------- the time shown

struct TimeCase {
    double seconds;
    const char* shown;
};

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

// With 59.6 s the order matters: rounding first gives 60 and so 01m:00s, while splitting first
// would leave 0 minutes and 60 seconds.
TEST_P(TimeTextTest, RoundsFirstThenSplitsIntoMinutesAndSeconds) {
    EXPECT_EQ(levelSelectTimeText(GetParam().seconds), GetParam().shown) << GetParam().seconds;
}

// Halves round up, so 9.5 gives 10s. There are no hours: 3599.5 becomes 3600 and shows as 60m:00s.
// Negative times mean no record, and the sign is judged before rounding, or -0.25 would pass as
// 00s. Huge values stop at 999m:59s.
INSTANTIATE_TEST_SUITE_P(Times, TimeTextTest,
                         ::testing::Values(TimeCase{8.4, "08s"}, TimeCase{59.6, "01m:00s"},
                                           TimeCase{75, "01m:15s"}, TimeCase{119.6, "02m:00s"},
                                           TimeCase{605, "10m:05s"}, TimeCase{0, "00s"}, TimeCase{9.5, "10s"},
                                           TimeCase{59.4, "59s"}, TimeCase{60, "01m:00s"},
                                           TimeCase{3599.5, "60m:00s"}, TimeCase{-1, "???"},
                                           TimeCase{-0.25, "???"}, TimeCase{1e300, "999m:59s"}));

TEST(LevelSelectTexts, DeathsAndMedals) {
    EXPECT_EQ(levelSelectDeathsText(-1), "???");
    EXPECT_EQ(levelSelectDeathsText(0), "0");
    EXPECT_EQ(levelSelectDeathsText(42), "42");
    // The count is a double in the save file and 1e300 fits no integer type, so the text is capped
    // at nine digits.
    EXPECT_EQ(levelSelectDeathsText(1e300), "999999999");
    EXPECT_EQ(medalFrame("Gold"), 0);
    EXPECT_EQ(medalFrame("Silver"), 1);
    EXPECT_EQ(medalFrame("Copper"), 2);
    EXPECT_EQ(medalFrame("No_Medal"), 3);
    // Names are compared with their case, so "gold" falls through to frame 3, the same as
    // No_Medal.
    EXPECT_EQ(medalFrame("gold"), 3) << "anything else shows no medal";
}

// ---------------------------------------------------------------- keys

struct KeyCase {
    const char* key;
    bool valid;
    int chapter, level;
    // Empty for the first level of all. Invalid cases leave this null and the numbers 0, as the
    // initialiser omits them.
    const char* previous;
};

class LevelKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LevelKeyTest, ParsesTheSaveFilesLevelKeysOnly) {
    const KeyCase& c = GetParam();
    std::optional<LevelKeyParts> parts = parseLevelKey(c.key);
    ASSERT_EQ(parts.has_value(), c.valid) << c.key;
    // Invalid keys end here; their remaining fields hold no expectation.
    if (!parts) return;
    EXPECT_EQ(parts->chapter, c.chapter);
    EXPECT_EQ(parts->level, c.level);
    EXPECT_EQ(previousLevelKey(parts->chapter, parts->level), c.previous);
}

// Chapters run from 1 to 8 and levels from 1 to 10, written without leading zeros and with nothing
// after the number. Going back from level 1 leads to level 10 of the chapter before: C2_Lvl1 gives
// C1_Lvl10.
INSTANTIATE_TEST_SUITE_P(
    Keys, LevelKeyTest,
    ::testing::Values(KeyCase{"C1_Lvl1", true, 1, 1, ""}, KeyCase{"C1_Lvl2", true, 1, 2, "C1_Lvl1"},
                      KeyCase{"C2_Lvl10", true, 2, 10, "C2_Lvl9"}, KeyCase{"C2_Lvl1", true, 2, 1, "C1_Lvl10"},
                      KeyCase{"C8_Lvl1", true, 8, 1, "C7_Lvl10"}, KeyCase{"", false}, KeyCase{"C1", false},
                      KeyCase{"C1_Lvl", false}, KeyCase{"C1_Lvl0", false}, KeyCase{"C1_Lvl01", false},
                      KeyCase{"C1_Lvl11", false}, KeyCase{"C1_Lvl100", false}, KeyCase{"C9_Lvl1", false},
                      KeyCase{"C0_Lvl1", false}, KeyCase{"CX_Lvl3", false}, KeyCase{"C1-Lvl3", false},
                      KeyCase{"C1_Lvl3x", false}, KeyCase{"D1_Lvl3", false}));

class BadKeyTest : public LevelSelectTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadKeyTest, AButtonWithoutALevelKeyStaysLockedAndSaysWhy) {
    // Must exist before the room opens, since the button complains while it sets itself up, not
    // when it is clicked.
    DiagCapture capture;
    openButtonRoom(GetParam());
    std::string log = capture.log();
    // The bad key is kept in `ThisLvl` as given, so even the button with the empty key can be
    // found by it.
    Obj_LevelPick* b = button(GetParam());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->setUp);
    EXPECT_FALSE(b->previousCompleted);
    EXPECT_EQ(b->frame, 1);
    EXPECT_NE(log.find("is no level key"), std::string::npos) << log;
    // The click lands on the button's own origin and runs two frames, enough for a room change to
    // show if the locked button took it.
    clickAt(b->x, b->y);
    EXPECT_EQ(game->room().name, "Room_ButtonTest");
}

// Cases are named by index because googletest allows only letters, digits and underscores in a
// name, and these keys include an empty one and one with dots and a slash.
INSTANTIATE_TEST_SUITE_P(Keys, BadKeyTest,
                         ::testing::Values("", "C1", "C1_Lv", "C1_Lvl", "C3_Lvl99", "../C1_Lvl1"),
                         [](const auto& info) { return "Key" + std::to_string(info.index); });

TEST_F(LevelSelectTest, AnOpenLevelWithoutARoomIgnoresTheClickAndSaysWhy) {
    // Completing level 4 is what opens level 5, so the click below meets an open button and fails
    // only for want of a room.
    complete({"C8_Lvl4"});
    openButtonRoom("C8_Lvl5");
    Obj_LevelPick* b = button("C8_Lvl5");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->previousCompleted);
    // Started after the room is open, so the log holds what the click causes and nothing from the
    // button's setup.
    DiagCapture capture;
    clickAt(b->x, b->y);
    std::string log = capture.log();
    EXPECT_EQ(game->room().name, "Room_ButtonTest");
    EXPECT_NE(log.find("no room 'Room_C8_Lvl5'"), std::string::npos) << log;
    EXPECT_EQ(game->assets.info(b->sprite).name, "Spr_BaseLvlSelector_C4")
        << "chapters past 4 share chapter 4's look";
}

}  // namespace
}  // namespace bh
