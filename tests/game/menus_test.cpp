// Scenarios for the menus: every button of the main menu, the chapter
// selector, the settings and the level selects as a player clicks them, the
// chapter locks, the full-screen switch, the exit, the studio logo, the back
// buttons and the build's settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/diagnostics.h"
#include "game/base/build_settings.h"
#include "game/progress/Obj_LevelPick.h"
#include "game/shell/chapter_button.h"
#include "game/ui/menu_navigation.h"
#include "menu_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- the click table

struct ClickCase {
    // Becomes the test's suffix through the name generator of the suite, so it must be unique in
    // the table and hold only letters and digits.
    const char* name;
    const char* room;
    std::vector<const char*> completed;  // levels completed in the save
    const char* button;                  // a kind, or the level key of a level button
    // The room expected after the click. A button that is locked or leads nowhere names its own
    // room here.
    const char* reached;
    // The default "" adds nothing. A room named here is made even when the click should be
    // refused: LockedLevel adds Room_C1_Lvl2, so staying put is the work of the lock and not of a
    // missing room.
    const char* roomToAdd = "";  // a level room the game has no file for yet
};

// MenuTest is also used by plain TEST_F scenarios, so the parameter comes in through
// WithParamInterface instead of being built into the shared fixture.
class MenuClickTest : public MenuTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MenuClickTest, AClickLeadsToItsRoom) {
    const ClickCase& c = GetParam();
    // The marks are written and the save closed before the room opens, so its buttons start out
    // with the progress of the case.
    SaveAccess save(saves);
    for (const char* key : c.completed) save.write("Completed", key, 1);
    save.close();
    if (*c.roomToAdd) addEmptyRoom(c.roomToAdd);
    open(c.room);
    // The prefix decides how the button is found: "Obj_Shop" is a kind and is clicked by kind,
    // while "C1_Lvl2" is a level key and needs the search below.
    if (std::string(c.button).starts_with("Obj_")) {
        clickOn(c.button);
    } else {
        Entity* target = nullptr;
        // Level buttons share the kind Obj_LevelPick, so the kind alone can't single one out.
        // Their ThisLvl is compared with the key, and a missing key leaves target null.
        for (Entity* e : game->all(kindNamed("Obj_LevelPick")))
            if (static_cast<Obj_LevelPick*>(e)->ThisLvl == c.button) target = e;
        // Ends the test here, because the click below reads the position through target.
        ASSERT_NE(target, nullptr) << "no level button " << c.button;
        clickAt(target->x, target->y);
    }
    EXPECT_EQ(game->room().name, c.reached);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuClickTest,
    ::testing::Values(
        ClickCase{"OnePlayer", "Room_Menu", {}, "Obj_OnePlayer_Button", "Room_ChapterSelector"},
        ClickCase{"Multiplayer", "Room_Menu", {}, "Obj_Multiplayer_Button", "Room_Multiplayer"},
        ClickCase{"SplitScreen",
                  "Room_Multiplayer",
                  {},
                  "Obj_Menu_DividedScreen",
                  "Room_Multiplayer_DividedScreen_Setup"},
        ClickCase{"Lan", "Room_Multiplayer", {}, "Obj_Menu_Multiplayer_LAN", "Room_Multiplayer_LAN_UserType"},
        ClickCase{"LevelEditor", "Room_Menu", {}, "Obj_LevelEditor_Button", "Room_LevelEditor"},
        ClickCase{"EditorCreate", "Room_LevelEditor", {}, "Obj_LevelEditor_Create", "Room_LevelEditor_Create"},
        ClickCase{"EditorNew", "Room_LevelEditor_Create", {}, "Obj_LevelEditor_Create_New",
                  "Room_LevelEditor_Create_SetUp"},
        ClickCase{"EditorPlay", "Room_LevelEditor", {}, "Obj_LevelEditor_Play", "Room_LevelEditor_Play"},
        ClickCase{"EditorSearchNew", "Room_LevelEditor_Play", {}, "Obj_LevelEditor_Play_SearchNew",
                  "Room_LevelEditor_Play_SearchNew"},
        ClickCase{"EditorHubBack", "Room_LevelEditor", {}, "Obj_BackGeneral", "Room_Menu"},
        ClickCase{"EditorNameEntryBack", "Room_LevelEditor_Create_SetUp", {}, "Obj_BackGeneral",
                  "Room_LevelEditor_Create"},
        ClickCase{"EditorBrowserBack", "Room_LevelEditor_Play_SearchNew", {}, "Obj_BackGeneral",
                  "Room_LevelEditor_Play"},
        ClickCase{"Shop", "Room_Menu", {}, "Obj_Shop", "Room_Shop"},
        ClickCase{"Settings", "Room_Menu", {}, "Obj_Settings", "Room_Settings"},
        ClickCase{"Credits", "Room_Menu", {}, "Obj_Credits_Button", "Room_CommingSoon"},
        ClickCase{"StudioLogoStays", "Room_Menu", {}, "Obj_QOV", "Room_Menu"},
        ClickCase{"Chapter1", "Room_ChapterSelector", {}, "Obj_Chapter1", "Room_Chapter1_LvlSelect"},
        ClickCase{
            "Chapter2Locked", "Room_ChapterSelector", {"C1_Lvl9"}, "Obj_Chapter2", "Room_ChapterSelector"},
        ClickCase{
            "Chapter2Open", "Room_ChapterSelector", {"C1_Lvl10"}, "Obj_Chapter2", "Room_Chapter2_LvlSelect"},
        ClickCase{
            "Chapter3Locked", "Room_ChapterSelector", {"C1_Lvl10"}, "Obj_Chapter3", "Room_ChapterSelector"},
        ClickCase{
            "Chapter3Open", "Room_ChapterSelector", {"C2_Lvl10"}, "Obj_Chapter3", "Room_Chapter3_LvlSelect"},
        ClickCase{
            "Chapter4Open", "Room_ChapterSelector", {"C3_Lvl10"}, "Obj_Chapter4", "Room_Chapter4_LvlSelect"},
        ClickCase{"SelectorBack", "Room_ChapterSelector", {}, "Obj_Back", "Room_Menu"},
        ClickCase{"SettingsBack", "Room_Settings", {}, "Obj_Back", "Room_Menu"},
        ClickCase{"FullScreenStays", "Room_Settings", {}, "Obj_FullScreen", "Room_Settings"},
        ClickCase{"CreditsBack", "Room_CommingSoon", {}, "Obj_Back", "Room_Menu"},
        ClickCase{"ComingSoonBack", "Room_ModeComingSoon", {}, "Obj_Back", "Room_Menu"},
        ClickCase{"SelectBack", "Room_Chapter3_LvlSelect", {}, "Obj_BackChapters", "Room_ChapterSelector"},
        ClickCase{"StoryIntroFirst",
                  "Room_Chapter1_LvlSelect",
                  {},
                  "C1_Lvl1",
                  "Room_Story1_Chapter1TheVoidPart1",
                  "Room_Story1_Chapter1TheVoidPart1"},
        ClickCase{"LockedLevel",
                  "Room_Chapter1_LvlSelect",
                  {},
                  "C1_Lvl2",
                  "Room_Chapter1_LvlSelect",
                  "Room_C1_Lvl2"},
        ClickCase{
            "OpenLevel", "Room_Chapter1_LvlSelect", {"C1_Lvl1"}, "C1_Lvl2", "Room_C1_Lvl2", "Room_C1_Lvl2"},
        ClickCase{"FirstOfChapter2",
                  "Room_Chapter2_LvlSelect",
                  {"C1_Lvl10"},
                  "C2_Lvl1",
                  "Room_C2_Lvl1",
                  "Room_C2_Lvl1"},
        ClickCase{"Chapter3KeyInChapter4Room",
                  "Room_Chapter4_LvlSelect",
                  {"C3_Lvl4"},
                  "C3_Lvl5",
                  "Room_C3_Lvl5",
                  "Room_C3_Lvl5"},
        ClickCase{"Chapter3KeyInChapter4RoomLocked",
                  "Room_Chapter4_LvlSelect",
                  {"C4_Lvl1", "C4_Lvl2"},
                  "C3_Lvl5",
                  "Room_Chapter4_LvlSelect",
                  "Room_C3_Lvl5"},
        ClickCase{"FirstOfChapter4",
                  "Room_Chapter4_LvlSelect",
                  {"C3_Lvl10"},
                  "C4_Lvl1",
                  "Room_C4_Lvl1",
                  "Room_C4_Lvl1"}),
    [](const auto& info) { return std::string(info.param.name); });

// While the game has no story intro, the first level starts straight away.
TEST_F(MenuTest, TheFirstLevelStartsThroughTheStoryIntroWhenTheGameHasOne) {
    // The expectation follows the game's data: when the intro's room file is in the rooms folder
    // the click must lead there, otherwise straight to Room_C1_Lvl1. The test therefore holds
    // before and after that file is added.
    const bool hasIntro =
        fs::exists(fs::path(game->options().dataDir) / "rooms" / (std::string(kStoryIntroRoom) + ".json"));
    open("Room_Chapter1_LvlSelect");
    // A fixed point where the room's data puts the first level's button. Moving that button in the
    // room file means changing these numbers too.
    clickAt(192, 212);
    EXPECT_EQ(game->room().name, hasIntro ? kStoryIntroRoom : "Room_C1_Lvl1");
}

TEST_F(MenuTest, AClickBesideAButtonOrWhileAnOverlayBlocksInputDoesNothing) {
    open("Room_Menu");
    Entity* one = only("Obj_OnePlayer_Button");
    ASSERT_NE(one, nullptr);
    // Two pixels past the right edge of the button's box at the button's own height, so the miss
    // is purely sideways.
    clickAt(one->bbox().right + 2, one->y);
    EXPECT_EQ(game->room().name, "Room_Menu");
    // Stands for an overlay that blocks input. The point clicked is the one that works further
    // down, so CanTouch is the single difference between the refused click and the accepted one.
    globals(*game).CanTouch = 0;
    clickAt(one->x, one->y);
    EXPECT_EQ(game->room().name, "Room_Menu");
    globals(*game).CanTouch = 1;
    clickAt(one->x, one->y);
    EXPECT_EQ(game->room().name, "Room_ChapterSelector");
}

// ---------------------------------------------------------------- chapter locks

TEST_F(MenuTest, ChaptersOpenOneAfterAnotherAndShowTheLockedPictureUntilThen) {
    open("Room_ChapterSelector");
    const SpriteId locked = game->assets.findSprite("Spr_ChapterLocked");
    // Looks the button up again on each call, so after a step it gives the sprite of that moment.
    // It dereferences the result at once and so needs the kind to be present in the room.
    auto shows = [&](const char* kind) { return only(kind)->sprite; };
    EXPECT_EQ(shows("Obj_Chapter1"), game->assets.findSprite("Spr_Chapter1"));
    // With nothing completed, chapters 2 to 4 share one locked picture, while chapter 1 shows its
    // own from the start.
    for (const char* kind : {"Obj_Chapter2", "Obj_Chapter3", "Obj_Chapter4"})
        EXPECT_EQ(shows(kind), locked) << kind;

    complete({"C1_Lvl10"});  // read again every frame: no need to re-enter
    step();
    // The last level of chapter 1 opens chapter 2 and no more: chapters 3 and 4 each wait for
    // level 10 of the chapter before them.
    EXPECT_EQ(shows("Obj_Chapter2"), game->assets.findSprite("Spr_Chapter2"));
    EXPECT_EQ(shows("Obj_Chapter3"), locked);
    EXPECT_EQ(shows("Obj_Chapter4"), locked);

    complete({"C2_Lvl10", "C3_Lvl10"});
    step();
    EXPECT_EQ(shows("Obj_Chapter3"), game->assets.findSprite("Spr_Chapter3"));
    EXPECT_EQ(shows("Obj_Chapter4"), game->assets.findSprite("Spr_Chapter4"));
}

TEST_F(MenuTest, OnlyACompletedMarkOfOneOpensAChapter) {
    SaveAccess save(saves);
    // Half a mark is not zero, so a plain test for non-zero would open chapter 2. The next check
    // demands that it stays shut until the mark is 1.
    save.write("Completed", "C1_Lvl10", 0.5);
    save.close();
    EXPECT_FALSE(chapterOpen(*game, 2));
    complete({"C1_Lvl10"});
    EXPECT_TRUE(chapterOpen(*game, 2));
    EXPECT_TRUE(chapterOpen(*game, 1));
}

// ---------------------------------------------------------------- full screen and exit

TEST_F(MenuTest, TheFullScreenSwitchWritesOneThenZeroAndSwitchesTheWindow) {
    open("Room_Settings");
    clickOn("Obj_FullScreen");
    // The fake system keeps each request in order, so the list shows both the value asked for and
    // that one click made one request. The second click must append false to the same list.
    EXPECT_EQ(system.fullScreenRequests, std::vector<bool>{true});
    EXPECT_EQ(globals(*game).FullScreen, 1);
    // The default of -1 tells a missing entry from a written 0, which matters for the same read
    // after the second click.
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "FullScreen", -1), 1);
    EXPECT_EQ(only("Obj_FullScreen")->frame, 1) << "shows the switch on";

    clickOn("Obj_FullScreen");
    EXPECT_EQ(system.fullScreenRequests, (std::vector<bool>{true, false}));
    EXPECT_EQ(globals(*game).FullScreen, 0);
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "FullScreen", -1), 0);
    EXPECT_EQ(only("Obj_FullScreen")->frame, 0);
}

TEST_F(MenuTest, TheFullScreenSwitchFollowsTheSaveFileAndAStrayValueSwitchesBack) {
    SaveAccess save(saves);
    // Neither on nor off. It has to be in the file before the settings open, because the global is
    // expected to hold 7 right after that.
    save.write("Config", "FullScreen", 7);
    save.close();
    open("Room_Settings");
    EXPECT_EQ(globals(*game).FullScreen, 7);
    clickOn("Obj_FullScreen");
    // The stray 7 counts as on: the click asks for a window, not for full screen, and 0 replaces
    // the 7 in the file.
    EXPECT_EQ(system.fullScreenRequests, std::vector<bool>{false});
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "FullScreen", -1), 0);
}

TEST_F(MenuTest, AndroidHasNoFullScreenSwitch) {
    // Replaces the game with one running as Android. This must come before the room is opened,
    // since the check is that the room then holds no switch.
    makeGame(OsKind::Android);
    open("Room_Settings");
    EXPECT_FALSE(game->exists(kindNamed("Obj_FullScreen")));
    // With no switch to take it, a click in the room must leave the list of requests empty.
    clickAt(640, 330);
    EXPECT_TRUE(system.fullScreenRequests.empty());
}

TEST_F(MenuTest, ExitEndsTheGame) {
    open("Room_Menu");
    clickOn("Obj_Exit");
    EXPECT_FALSE(game->running());
}

// ---------------------------------------------------------------- the studio logo

TEST_F(MenuTest, TheStudioLogoOpensTheSiteOfTheSettingsAndNothingWithoutOne) {
    useBuildSettings(*game, BuildSettings{""});
    open("Room_Menu");
    clickOn("Obj_QOV");
    EXPECT_TRUE(system.openedUrls.empty());

    useBuildSettings(*game, BuildSettings{"https://studio.example/"});
    clickOn("Obj_QOV");
    EXPECT_EQ(system.openedUrls, std::vector<std::string>{"https://studio.example/"});
}

// ---------------------------------------------------------------- back buttons

struct BackCase {
    const char* name;
    // Put into the global InLevel before the click. 1 says that a paused level waits behind the
    // settings, 0 that the player came from the menus.
    double inLevel;
    const char* thisLvl;
    // When true, an empty room named thisLvl is added, so that the name leads somewhere.
    bool levelRoomExists;
    const char* reached;
    // Stays 1 when the click returns to the paused level and must be 0 once it falls back to the
    // menu, so that the menus don't go on as if a level were waiting.
    double inLevelAfter;
};

class BackTest : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackTest, GoesToTheMenuOrBackIntoThePausedLevel) {
    const BackCase& c = GetParam();
    if (c.levelRoomExists) addEmptyRoom(c.thisLvl);
    open("Room_Settings");
    // Set after the settings room is open, so these are the values the back button finds when it
    // is clicked.
    globals(*game).InLevel = c.inLevel;
    globals(*game).ThisLvl = c.thisLvl;
    clickOn("Obj_Back");
    EXPECT_EQ(game->room().name, c.reached);
    EXPECT_EQ(globals(*game).InLevel, c.inLevelAfter);
}

// With InLevel at 1, a name that is empty or unknown falls back to the menu. The name
// "../rooms/Room_Menu" would, as part of a file path, lead back to an existing room file. InLevel
// ending at 0 shows that it was refused and the ordinary way to the menu taken.
INSTANTIATE_TEST_SUITE_P(
    Back, BackTest,
    ::testing::Values(BackCase{"FromTheMenus", 0, "", false, "Room_Menu", 0},
                      BackCase{"IntoThePausedLevel", 1, "Room_PausedLevel", true, "Room_PausedLevel", 1},
                      BackCase{"NoPausedLevelNamed", 1, "", false, "Room_Menu", 0},
                      BackCase{"PausedLevelIsNoRoom", 1, "Room_Gone", false, "Room_Menu", 0},
                      BackCase{"NeverAFilePath", 1, "../rooms/Room_Menu", false, "Room_Menu", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct BackGeneralCase {
    const char* from;
    // An empty target is for a room that the button has no rule for: the click must then leave the
    // player where he is.
    const char* to;  // "" : stays
};

class BackGeneralTest : public MenuTest, public ::testing::WithParamInterface<BackGeneralCase> {};

TEST_P(BackGeneralTest, LeadsByTheRoomItStandsIn) {
    const BackGeneralCase& c = GetParam();
    // The room is built here with nothing in it but the button, placed at the point that is
    // clicked below, so the result depends on the room's name alone.
    RoomData here = openRoom(c.from, kScreenWidth, kScreenHeight);
    here.objects.push_back(placed("Obj_BackGeneral", 640, 360));
    game->addRoom(here);
    // A target that the game already has, such as Room_Menu, is used as it is. An empty room is
    // made for the others, since the button needs a room to lead to.
    if (*c.to && !roomExists(*game, c.to)) addEmptyRoom(c.to);
    open(c.from);
    clickAt(640, 360);
    EXPECT_EQ(game->room().name, *c.to ? c.to : c.from);
}

// The LAN games set-up's data kind is not part of this build yet: leaving
// that screen still works.
INSTANTIATE_TEST_SUITE_P(
    Rooms, BackGeneralTest,
    ::testing::Values(BackGeneralCase{"Room_Multiplayer_LAN_UserType", "Room_Multiplayer"},
                      BackGeneralCase{"Room_Multiplayer_LAN_SetUpGames", "Room_Multiplayer_LAN_UserType"},
                      BackGeneralCase{"Room_LevelEditor", "Room_Menu"},
                      BackGeneralCase{"Room_LevelEditor_Create", "Room_LevelEditor"},
                      BackGeneralCase{"Room_LevelEditor_Create_SetUp", "Room_LevelEditor_Create"},
                      BackGeneralCase{"Room_LevelEditor_Play", "Room_LevelEditor"},
                      BackGeneralCase{"Room_LevelEditor_Play_SearchNew", "Room_LevelEditor_Play"},
                      BackGeneralCase{"Room_SomewhereElse", ""}),
    [](const auto& info) { return std::string(info.param.from).substr(5); });

// ---------------------------------------------------------------- the build's settings file

struct SettingsFileCase {
    const char* name;
    // Written to the file byte for byte. A null pointer and an empty string would differ: the
    // first makes no file, the second would make an empty one.
    const char* contents;  // nullptr: no file
    const char* studioSite;
    // A fragment to look for in the log, so the rest of the message may change freely. With "" the
    // log has to be completely empty.
    const char* diagnostic;  // "" : none
};

class SettingsFileTest : public MenuTest, public ::testing::WithParamInterface<SettingsFileCase> {};

TEST_P(SettingsFileTest, ValuesAreCheckedForTheirType) {
    const SettingsFileCase& c = GetParam();
    const fs::path file = saveDir / "settings.json";
    // The stream is a temporary that closes at the end of this statement, so the contents are on
    // disk before readBuildSettings opens the file.
    if (c.contents) std::ofstream(file) << c.contents;
    // Has to be in place before the file is read, or the diagnostics of the reading would be
    // missed.
    DiagCapture capture;
    BuildSettings s = readBuildSettings(file.string());
    std::string log = capture.log();
    // A refused value must come out as "", the same as no site at all, so the logo has nothing to
    // open.
    EXPECT_EQ(s.studioSite, c.studioSite);
    if (*c.diagnostic) EXPECT_NE(log.find(c.diagnostic), std::string::npos) << log;
    else EXPECT_EQ(log, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileTest,
    ::testing::Values(
        SettingsFileCase{"Address", R"({"studio_site": "https://studio.example/games"})",
                         "https://studio.example/games", ""},
        SettingsFileCase{"Empty", R"({"studio_site": ""})", "", ""},
        SettingsFileCase{"NotAText", R"({"studio_site": 7})", "", "must be a text"},
        SettingsFileCase{"NotWeb", R"({"studio_site": "file:///etc/passwd"})", "", "not an http(s) address"},
        SettingsFileCase{"Script", R"j({"studio_site": "javascript:alert(1)"})j", "",
                         "not an http(s) address"},
        SettingsFileCase{"Spaces", R"({"studio_site": "https://a.example/ --x"})", "",
                         "not an http(s) address"},
        SettingsFileCase{"UnknownKey", R"({"studio_site": "http://a.example/", "studio_sight": 1})",
                         "http://a.example/", "unknown setting 'studio_sight'"},
        SettingsFileCase{"NotJson", "studio_site = https://a.example/", "", "not a JSON object"},
        SettingsFileCase{"SiteWithAPath", R"({"twitter_site": "https://evil.example/phish?x="})", "",
                         "not the scheme and host of a site"},
        SettingsFileCase{"SiteOfAnotherUser", R"({"twitter_site": "https://share.example@evil.example"})", "",
                         "not the scheme and host of a site"},
        SettingsFileCase{"Site", R"({"twitter_site": "https://share.example:8443"})", "", ""},
        SettingsFileCase{"NotAnObject", R"(["https://a.example/"])", "", "not a JSON object"},
        SettingsFileCase{"Missing", nullptr, "", "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheShippedSettingsFileReadsCleanly) {
    DiagCapture capture;
    // The returned settings are ignored, as the log is the whole check. A missing file fails here
    // as well, since that is reported as one that cannot be read.
    readBuildSettings((fs::path(game->options().dataDir) / kBuildSettingsFile).string());
    EXPECT_EQ(capture.log(), "");
}

}  // namespace
}  // namespace bh
