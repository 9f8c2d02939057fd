// Scenarios for the start of the game: the opening room with its start-up
// entity, the save file and its cloud copy, the splash, the title, the Play
// button, the menu music and the level music.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/ini_store.h"
#include "game/base/music.h"
#include "game/base/save_file.h"
#include "game/shell/Obj_GameInitalize.h"
#include "game/shell/Obj_Play.h"
#include "game/shell/Obj_SplashBack.h"
#include "game/shell/Obj_SplashFront.h"
#include "game/shell/Obj_Title.h"
#include "game/shell/setup.h"
#include "game/ui/Obj_SplashEffectIn.h"
#include "game/ui/Obj_SplashEffectOut.h"
#include "scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that two files can be compared byte for byte. A file that cannot be opened
// gives an empty string, so tests that compare contents check separately that the file exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Fixture for a start from nothing: each test gets a save folder, may fill it through `saves`, and
// then calls makeGame() or startGame(). Anything meant to be found by the start-up has to be
// written before that call.
class BootTest : public ScenarioTest {
protected:
    // The save folder is made here but chosen only by the set-up in
    // makeGame(), as the app does it.
    void SetUp() override {
        makeSaveFolder();
        // Cleared before and after each test, so that neither a value from the shell nor the
        // "local" set by an Android case reaches a test that does not expect it.
        unsetenv("BRINKHOP_STEAM");
    }
    void TearDown() override {
        // The game is destroyed first, while the environment and everything the base class tears
        // down are still in place.
        game.reset();
        unsetenv("BRINKHOP_STEAM");
        ScenarioTest::TearDown();
    }

    // A game set up as the app does it, before its first room.
    void makeGame(OsKind os = OsKind::Desktop) {
        // Builds the game, then reads the room order from the data folder, then runs the app's
        // set-up, which is told the save folder and the platform. No room is entered yet, so a
        // test can still change globals or switch on tracing.
        ScenarioTest::makeGame(os);
        std::string error;
        ASSERT_TRUE(game->loadRoomOrder(game->options().dataDir + "/rooms/order.txt", error)) << error;
        RunnerOptions run;
        run.saveDir = saveDir.string();
        run.os = os;
        setupGame(*game, run);
    }
    void startGame(OsKind os = OsKind::Desktop) {
        makeGame(os);
        enter("Room_Inicio");
    }
    // The press and the release each get a frame of their own, so a click moves the game on by two
    // frames; tests that count frames have to add them.
    void click() {
        game->input.mouseButton(MouseButton::Left, true);
        step();
        game->input.mouseButton(MouseButton::Left, false);
        step();
    }
    fs::path cloudCopy() const { return saveDir / "steam" / "cloud" / kSaveFileName; }
};

// ---------------------------------------------------------------- the save file

struct FirstStartCase {
    const char* name;
    OsKind os;
    const char* firstRoom;  // the opening room, or a level as with --room
    bool fullScreenKey, googlePlaySection, cloudCopy;
};

// Runs each case from an empty save folder and checks the file that the first room leaves behind,
// section by section.
class FirstStartTest : public BootTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, CreatesTheWholeSaveFileAndCopiesItToTheCloudOnDesktop) {
    const FirstStartCase& c = GetParam();
    // A cloud on Android would be used if the start-up asked for it.
    if (c.os == OsKind::Android) setenv("BRINKHOP_STEAM", "local", 1);
    // Chosen here already, so that exists() looks into this test's empty folder; makeGame() then
    // names the same folder again.
    saves.setFolder(saveDir.string());
    ASSERT_FALSE(saves.exists());
    makeGame(c.os);
    enter(c.firstRoom);

    ASSERT_TRUE(saves.exists());
    IniDocument doc;
    ASSERT_TRUE(IniDocument::parse(readFile(saves.path()), doc));
    std::vector<std::string> sections = {"Config", "Completed",  "Best_Time", "Best_Deaths",
                                         "Medals", "Characters", "GameJolt"};
    if (c.googlePlaySection) sections.push_back("GooglePlay");
    // The vectors are compared in order, so the sections must also stand in the file in this
    // sequence, with GooglePlay last where there is one.
    EXPECT_EQ(doc.sectionNames(), sections);
    for (const char* perLevel : {"Completed", "Best_Time", "Best_Deaths", "Medals"})
        EXPECT_EQ(doc.keys(perLevel).size(), 80u) << perLevel;
    // FullScreen is the one key that makes the difference between five and four; the next line
    // checks that it is really this key that is there or absent.
    EXPECT_EQ(doc.keys("Config").size(), c.fullScreenKey ? 5u : 4u);
    EXPECT_EQ(doc.find("Config", "FullScreen") != nullptr, c.fullScreenKey);
    EXPECT_EQ(doc.keys("Characters").size(), 7u);
    EXPECT_EQ(doc.keys("GameJolt").size(), 11u);

    EXPECT_EQ(fs::exists(cloudCopy()), c.cloudCopy);
    // Compared only where a copy is expected. The check above has to report a missing copy, since
    // readFile() would merely return an empty string for it.
    if (c.cloudCopy) {
        EXPECT_EQ(readFile(cloudCopy()), readFile(saves.path())) << "the fresh file";
    }
}

// Starting in a level must leave the same file as starting in the opening room, so each platform
// has both rows. The desktop rows expect the copy with BRINKHOP_STEAM unset, the Android rows
// expect none although it is set to "local".
INSTANTIATE_TEST_SUITE_P(
    Platforms, FirstStartTest,
    ::testing::Values(
        FirstStartCase{"desktop", OsKind::Desktop, "Room_Inicio", true, false, true},
        FirstStartCase{"android", OsKind::Android, "Room_Inicio", false, true, false},
        FirstStartCase{"desktop_in_a_level", OsKind::Desktop, "Room_C1_Lvl1", true, false, true},
        FirstStartCase{"android_in_a_level", OsKind::Android, "Room_C1_Lvl1", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LaterStartCase {
    const char* name;
    OsKind os;
    double fullScreen;  // what the start-up loads
};

// Runs the start-up over a finished save file, where it must pick up the totals and leave the
// bytes as they were.
class LaterStartTest : public BootTest, public ::testing::WithParamInterface<LaterStartCase> {};

TEST_P(LaterStartTest, LoadsTheSixTotalsAndChangesNothing) {
    const LaterStartCase& c = GetParam();
    saves.setFolder(saveDir.string());
    Scr_Saving_ResetAll(saves, c.os);  // a complete file: the start-up only reads it
    {
        // The inner braces end this access before the file is flushed and read. The totals all
        // differ from one another, so two keys mixed up while loading would show.
        SaveAccess save(saves);
        save.write("Config", "FullScreen", 1);
        save.write("Config", "Money", 12);
        save.write("Config", "JumpsPerformed", 34);
        save.write("Config", "TotalCoins", 56);
        save.write("Config", "TotalDeaths", 78);
        save.write("Characters", "Picked", 3);
        save.write("Completed", "C1_Lvl1", 1);
    }
    // The values have to be on disk before the bytes are kept for comparison; otherwise a later
    // write of these same values would look like a change made by the start-up.
    ASSERT_TRUE(saves.flush());
    const std::string before = readFile(saves.path());
    startGame(c.os);
    step(3);

    // Comparing whole files also catches a key that was added, moved or written in another format,
    // which comparing values would miss.
    EXPECT_EQ(readFile(saves.path()), before);
    const Globals& g = globals(*game);
    // The file says 1 for both platforms; the Android case expects 0, so the stored value must not
    // be taken over there.
    EXPECT_EQ(g.FullScreen, c.fullScreen);
    EXPECT_EQ(g.Money, 12);
    EXPECT_EQ(g.JumpsPerformed, 34);
    EXPECT_EQ(g.TotalCoins, 56);
    EXPECT_EQ(g.TotalDeaths, 78);
    EXPECT_EQ(g.CharacterPicked, 3);
}

// Starting straight in a level (as --room does) must not lose the saved
// totals: the first jump and death count on top of them.
TEST_F(BootTest, StartingInALevelAddsToTheSavedTotals) {
    saves.setFolder(saveDir.string());
    {
        // Only three keys are written, so this file is far from complete, unlike the one in
        // LaterStartTest.
        SaveAccess save(saves);
        save.write("Config", "JumpsPerformed", 500);
        save.write("Config", "Money", 40);
        save.write("Config", "TotalDeaths", 7);
    }
    makeGame();
    enter("Room_C1_Lvl1");
    step(20);
    // One jump and one press of R follow, each key held and then let go so that it counts once:
    // 500 jumps become 501 and 7 deaths become 8, while the money stays at 40. The 40 frames after
    // R leave time for the player to come back, which the last check needs.
    game->input.keyDown(key::Space);
    step(5);
    game->input.keyUp(key::Space);
    step(40);
    game->input.keyDown(key::R);
    step();
    game->input.keyUp(key::R);
    step(40);

    SaveAccess save(saves);
    EXPECT_EQ(save.readReal("Config", "JumpsPerformed", 0), 501);
    EXPECT_EQ(save.readReal("Config", "Money", 0), 40);
    EXPECT_EQ(save.readReal("Config", "TotalDeaths", 0), 8);
    EXPECT_EQ(globals(*game).Money, 40) << "the HUD shows the saved money";
    EXPECT_NE(player(), nullptr) << "respawned";
}

INSTANTIATE_TEST_SUITE_P(Platforms, LaterStartTest,
                         ::testing::Values(LaterStartCase{"desktop", OsKind::Desktop, 1},
                                           LaterStartCase{"android_ignores_full_screen", OsKind::Android, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootTest, TheOpeningRoomClearsTheWayBackToAPausedLevel) {
    makeGame();
    // Set by hand as if a level had been left paused; entering the room alone has to clear both,
    // as no frame is stepped before the checks.
    globals(*game).InLevel = 1;
    globals(*game).ThisLvl = "Room_C1_Lvl3";
    enter("Room_Inicio");
    EXPECT_EQ(globals(*game).InLevel, 0);
    EXPECT_EQ(globals(*game).ThisLvl, "");
}

TEST_F(BootTest, TheVersionLineNamesTheBuild) {
    makeGame();
    std::ostringstream sink;  // drawn texts are kept only while tracing
    // Tracing is switched on before the room is entered, and the sink is a local that lives on
    // through the step that draws.
    game->setTrace({&sink, {"Obj_GameInitalize"}, true});
    enter("Room_Inicio");
    step();
    const auto& texts = game->draw().drawnTexts();
    auto line = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) {
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with the prefix.
        return t.text.rfind("VERSION ALPHA 2.9..12 | Release: ", 0) == 0;
    });
    ASSERT_NE(line, texts.end());
    EXPECT_EQ(line->x, 20);
    EXPECT_EQ(line->y, 20);
    // Something must follow the prefix, but the test does not fix what, so it need not change from
    // build to build.
    EXPECT_GT(line->text.size(), std::string("VERSION ALPHA 2.9..12 | Release: ").size());
}

// ---------------------------------------------------------------- splash, title, Play

TEST_F(BootTest, ClicksAreIgnoredUntilTheBackSplashHasFaded) {
    startGame();
    EXPECT_EQ(globals(*game).CanTouch, 0);
    step(60);
    click();
    EXPECT_EQ(game->room().name, "Room_Inicio") << "the splash still covers the screen";
    // The 60 frames stepped above plus the two that click() takes. The limit of 400 ends the loop
    // if input is never unlocked, and the range check then fails instead of the test hanging.
    int frames = 62;
    while (globals(*game).CanTouch == 0 && frames < 400) step(), ++frames;
    EXPECT_GE(frames, 140);
    EXPECT_LE(frames, 145);
    EXPECT_FALSE(game->exists(kindOf<Obj_SplashBack>()));
    // The same click that did nothing at frame 60 now leads to the menu, which shows that the
    // splash alone held it back.
    click();
    EXPECT_EQ(game->room().name, "Room_Menu");
}

struct OverlayCase {
    const char* name;
    // A function instead of an id, so that the table holds only the means to ask and the id is
    // fetched when the test runs.
    KindId (*kind)();
    double startAlpha;
    int framesBlocked;  // until CanTouch is 1 again (-1: never blocks)
    bool leavesTheRoom;
};

class OverlayTest : public BootTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayTest, HoldsFadesAndBlocksInputMeanwhile) {
    const OverlayCase& c = GetParam();
    makeGame();
    RoomData r;
    r.name = "Room_OverlayTest";
    r.width = kScreenWidth;
    r.height = kScreenHeight;
    game->addRoom(r);
    // Gives the overlay that leaves the room somewhere to go: Room_Menu comes next in the order.
    // The other overlays must stay in the test room.
    game->setRoomOrder({"Room_OverlayTest", "Room_Menu"});
    enter("Room_OverlayTest");
    Entity* overlay = game->create(c.kind(), 0, 0);
    EXPECT_EQ(overlay->imageAlpha, c.startAlpha);
    EXPECT_EQ(overlay->imageXscale, 40);
    // Blocking has to begin with the creation itself, before any frame is stepped, or a click in
    // that first frame would get through.
    EXPECT_EQ(globals(*game).CanTouch, c.framesBlocked < 0 ? 1 : 0);
    int frames = 0;
    while (game->room().name == "Room_OverlayTest" && game->exists(c.kind()) && frames < 300) {
        step();
        ++frames;
        if (globals(*game).CanTouch == 0) {
            // Input may be blocked up to and including frame framesBlocked: with 140, a block
            // still seen at frame 141 fails. For -1 the limit becomes 0, so being blocked at any
            // frame fails.
            EXPECT_LT(frames, c.framesBlocked + 1);
        }
    }
    EXPECT_EQ(globals(*game).CanTouch, 1);
    if (c.framesBlocked >= 0) {
        // The other side of the limit: the overlay must not vanish or change the room early, while
        // it should still be blocking.
        EXPECT_GE(frames, c.framesBlocked);
    }
    EXPECT_EQ(game->room().name, c.leavesTheRoom ? "Room_Menu" : "Room_OverlayTest");
}

// The 90 + 50 of the back splash makes 140 frames, in step with the 140 to 145 that the click test
// above measures in the real opening room. Only effect_out starts invisible and ends by changing
// the room.
INSTANTIATE_TEST_SUITE_P(
    Overlays, OverlayTest,
    ::testing::Values(OverlayCase{"front", kindOf<Obj_SplashFront>, 1, -1, false},
                      OverlayCase{"back", kindOf<Obj_SplashBack>, 1, 90 + 50, false},
                      OverlayCase{"effect_in", kindOf<Obj_SplashEffectIn>, 1, 15 + 50, false},
                      OverlayCase{"effect_out", kindOf<Obj_SplashEffectOut>, 0, 50, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootTest, TheTitleRocksBetweenTwoAndAHalfDegreesThenFades) {
    startGame();
    Obj_Title* title = game->first<Obj_Title>();
    ASSERT_NE(title, nullptr);
    double lowest = 0, highest = 0;
    int frames = 0;
    // Stops one frame short of the fade, so that the extremes are gathered while the title is
    // still fully opaque and the next single step must be the first to dim it.
    while (frames < 179) {
        step(), ++frames;
        lowest = std::min(lowest, title->imageAngle.get());
        highest = std::max(highest, title->imageAngle.get());
        ASSERT_EQ(title->imageAlpha, 1) << "frame " << frames;
    }
    EXPECT_NEAR(lowest, -2.5, 1e-9);
    EXPECT_NEAR(highest, 2.5, 1e-9);
    step(), ++frames;
    EXPECT_LT(title->imageAlpha, 1) << "fading from frame 180";
    while (game->exists(kindOf<Obj_Title>()) && frames < 400) step(), ++frames;
    // After 111 steps of 0.009 the alpha is still 0.001, and the 112th takes it to -0.008. Frame
    // 180 is itself the first of these steps, so the last one falls on frame 291, which is 180 +
    // 111.
    EXPECT_EQ(frames, 180 + 111) << "0.009 a frame: below 0 after 112 frames of fading";
}

TEST_F(BootTest, ThePlayButtonPulsesBetweenOneAndOnePointTwo) {
    startGame();
    Obj_Play* play = game->first<Obj_Play>();
    ASSERT_NE(play, nullptr);
    // Both start outside the expected range, so the first frame replaces them and the results come
    // only from scales the button really had.
    double smallest = 2, largest = 0;
    for (int i = 0; i < 200; ++i) {
        step();
        smallest = std::min(smallest, play->imageXscale.get());
        largest = std::max(largest, play->imageXscale.get());
        ASSERT_EQ(play->imageXscale, play->imageYscale);
    }
    EXPECT_NEAR(smallest, 1, 1e-9);
    EXPECT_NEAR(largest, 1.2, 1e-9);
}

TEST_F(BootTest, TheStartUpSendsCloudsAcrossTheTitle) {
    startGame();
    Obj_GameInitalize* init = game->first<Obj_GameInitalize>();
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->timer(0), 10);
    step(10);
    // The timer ran out at the tenth frame and was set again for the next cloud, by a random wait
    // of 230 to 260 frames, so only the range can be checked.
    EXPECT_GE(init->timer(0), 230);
    EXPECT_LE(init->timer(0), 260);
    KindId cloud = Kinds::registry().find("Obj_Cloud");
    ASSERT_NE(cloud, kNoKind);
    std::vector<Entity*> clouds = game->all(cloud);
    ASSERT_EQ(clouds.size(), 1u);
    EXPECT_EQ(clouds[0]->xstart, -160);
    double y = clouds[0]->ystart;
    // The clouds start left of the room in one of two bands, leaving the middle free: a height of
    // 100 or 500 passes, 300 does not.
    EXPECT_TRUE((y >= 20 && y <= 240) || (y >= 430 && y <= 640)) << y;
}

// ---------------------------------------------------------------- music

TEST_F(BootTest, MenuMusicStartsOnceAndRunsOn) {
    makeGame();
    enter("Room_Menu");
    step(120);
    // The count over 120 frames shows that the music is not started afresh each frame, which
    // soundPlaying() alone could not tell.
    EXPECT_EQ(timesPlayed("BGM_Menu"), 1);
    EXPECT_TRUE(game->soundPlaying("BGM_Menu"));
}

TEST_F(BootTest, MenuMusicWaitsWhileTheSettingsWereOpenedFromALevel) {
    makeGame();
    // Set before the room is entered, since the menu looks at it to decide whether to start its
    // own music.
    globals(*game).InLevel = 1;
    game->playSound("BG_Music", 10, true);
    enter("Room_Menu");
    step(30);
    EXPECT_EQ(timesPlayed("BGM_Menu"), 0);
    EXPECT_TRUE(game->soundPlaying("BG_Music")) << "the level's music goes on";
    // The room is not entered again: the menu keeps checking, so one frame after the flag is
    // cleared it stops the level's music and starts its own.
    globals(*game).InLevel = 0;
    step();
    EXPECT_EQ(timesPlayed("BGM_Menu"), 1);
    EXPECT_FALSE(game->soundPlaying("BG_Music"));
}

struct LevelMusicCase {
    const char* name;
    const char* chap;
    const char* lvl;
    const char* music;  // "" : nothing new starts
};

class LevelMusicTest : public BootTest, public ::testing::WithParamInterface<LevelMusicCase> {};

TEST_P(LevelMusicTest, ChoosesByChapterAndLevelAndNeverRestarts) {
    const LevelMusicCase& c = GetParam();
    makeGame();
    enter("Room_Menu");
    step();  // the menu music plays
    // Forgets the menu music, so that the list holds only what the calls below start.
    audio.played.clear();
    Scr_PlayBGMusic(*game, c.chap, c.lvl);
    // The repeated call must add nothing: the list checked below has a single entry, where a
    // restart would give two.
    Scr_PlayBGMusic(*game, c.chap, c.lvl);
    if (*c.music) {
        EXPECT_EQ(audio.played, std::vector<std::string>{c.music});
        EXPECT_TRUE(game->soundPlaying(c.music));
        EXPECT_FALSE(game->soundPlaying("BGM_Menu"));
    } else {
        EXPECT_TRUE(audio.played.empty());
        EXPECT_TRUE(game->soundPlaying("BGM_Menu")) << "whatever plays goes on";
    }
}

// Level 10 gets the boss music whatever the chapter, even in chapter 4, whose ordinary levels
// start nothing new.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMusicTest,
                         ::testing::Values(LevelMusicCase{"chapter1", "1", "1", "BG_Music"},
                                           LevelMusicCase{"chapter2", "2", "5", "BG_Music2"},
                                           LevelMusicCase{"chapter3", "3", "9", "BG_Music3"},
                                           LevelMusicCase{"boss_of_chapter2", "2", "10", "BG_Boss"},
                                           LevelMusicCase{"boss_of_chapter4", "4", "10", "BG_Boss"},
                                           LevelMusicCase{"chapter4", "4", "3", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootTest, LevelMusicRunsOnThroughAChapterAndSwitchesAtTheBoss) {
    makeGame();
    enter("Room_Menu");
    audio.played.clear();
    // Level 1 starts the chapter's music, levels 2 and 9 let it run, and level 10 switches to the
    // boss. With the call for chapter 2 that makes five calls but only three starts.
    for (const char* lvl : {"1", "2", "9", "10"}) Scr_PlayBGMusic(*game, "1", lvl);
    Scr_PlayBGMusic(*game, "2", "1");
    EXPECT_EQ(audio.played, (std::vector<std::string>{"BG_Music", "BG_Boss", "BG_Music2"}));
}

}  // namespace
}  // namespace bh
