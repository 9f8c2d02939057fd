// The level controller in tiny level rooms: chapter and level from the room
// name, the music it picks, the clock, the HUD texts, parallax and the pause
// key.
#include "game/core/Obj_Controller.h"

#include <gtest/gtest.h>

#include <ostream>

#include "pending_kinds.h"
#include "scenario.h"

namespace bh {
namespace {

// Each test puts a controller in a room, runs real frames and reads back what it left behind: its
// fields, the texts drawn, the background positions and the sounds started. startIn builds a new
// game for every call, while goTo stays in the same game, so music and globals can carry over
// between levels. The text helpers see only what has been drawn, so a step must come before them.
class ControllerTest : public ScenarioTest {
protected:
    static RoomData levelRoom(const std::string& name) { return controllerRoom(name, 4000, 2000); }
    void makeGame() {
        ScenarioTest::makeGame();
        // Set again for every new game, and before any room is entered, so that the controller is
        // traced from its creation on.
        game->setTrace({&traceSink, {"Obj_Controller"}, true});
    }
    // Starts a fresh game in a level room holding one controller.
    void startIn(const std::string& roomName) {
        makeGame();
        enter(levelRoom(roomName));
    }
    // Goes on to another level room within the same game, as a door does.
    void goTo(const std::string& roomName) {
        game->addRoom(levelRoom(roomName));
        game->gotoRoom(roomName);
        game->step();
    }
    Obj_Controller& controller() { return *game->first<Obj_Controller>(); }
    // Gives the first text that starts with `prefix`, or null when there is none. The pointer
    // leads into the game's own list of drawn texts, so look it up again after a step.
    const DrawnText* drawnText(const std::string& prefix) {
        for (const DrawnText& t : game->draw().drawnTexts())
            if (t.text.rfind(prefix, 0) == 0) return &t;
        return nullptr;
    }
    // The clock's text has no fixed prefix, so it is found by its exact place: 10 right of the
    // view's middle and 19 below its top. Moving the clock in the HUD means changing this too; an
    // empty string means nothing was drawn there.
    std::string timeShown() {
        const View& v = game->room().view;
        for (const DrawnText& t : game->draw().drawnTexts())
            if (t.x == v.x + v.w / 2 + 10 && t.y == v.y + 19) return t.text;
        return "";
    }

    std::ostream traceSink{nullptr};  // texts are kept, the trace lines dropped
};

TEST_F(ControllerTest, HudStartsEveryLevelAtZeroDeaths) {
    makeGame();
    // Both values are set before the level starts: the start must clear Deaths, yet leave Money at
    // 25.
    globals(*game).Deaths = 7;  // left over from the level before
    globals(*game).Money = 25;
    game->addRoom(levelRoom("Room_C1_Lvl2"));
    std::string error;
    ASSERT_TRUE(game->start("Room_C1_Lvl2", error)) << error;
    // A view away from the origin shows that the HUD moves with it: DEATHS lands at 640 + 100 =
    // 740 and 300 + 19 = 319.
    game->room().view.x = 640;
    game->room().view.y = 300;
    game->step();

    const DrawnText* deaths = drawnText("DEATHS: ");
    ASSERT_NE(deaths, nullptr);
    EXPECT_EQ(deaths->text, "DEATHS: 0");
    EXPECT_EQ(deaths->x, 740);
    EXPECT_EQ(deaths->y, 319);
    const DrawnText* money = drawnText("MONEY: ");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->text, "MONEY: 25");
    EXPECT_EQ(money->x, 640 + kScreenWidth - 85);
    // 1/60 is 0.0167 seconds, rounded to hundredths.
    EXPECT_EQ(timeShown(), "0:00:00.02");  // one frame at 60 per second

    globals(*game).Deaths += 1;  // the death handler counts a death
    game->step();
    EXPECT_EQ(drawnText("DEATHS: ")->text, "DEATHS: 1");
}

TEST(HudTimeText, Formats) {
    struct Case {
        int hours, minutes;
        double seconds;
        const char* text;
    } cases[] = {
        {0, 0, 0, "0:00:00"},       {0, 0, 9.99, "0:00:09.99"},  {0, 0, 9.996, "0:00:10.00"},
        {0, 0, 59.9, "0:00:59.90"}, {0, 5, 12, "0:05:12"},       {0, 12, 5.5, "0:12:05.50"},
        {1, 0, 0, "1:00:00"},       {2, 59, 59.9, "2:59:59.90"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hudTimeText(c.hours, c.minutes, c.seconds), c.text)
            << c.hours << " h " << c.minutes << " min " << c.seconds << " s";
}

TEST_F(ControllerTest, MinuteTurnsPast59Point9AndNeverShows60) {
    startIn("Room_C1_Lvl1");
    int frames = 0;
    std::string before;
    // The limit of 4000 frames ends the loop if the minute never turns. `before` ends up with the
    // last text of the old minute.
    while (controller().minutes == 0 && frames < 4000) {
        before = timeShown();
        game->step();
        ++frames;
        ASSERT_EQ(timeShown().find(":60"), std::string::npos) << "frame " << frames;
    }
    // 59.9 x 60 = 3594; adding up fractions of a second may fall just short of 59.9 there, which
    // costs one more frame.
    EXPECT_GE(frames, 3594);  // 59.9 seconds of frames
    EXPECT_LE(frames, 3595);
    EXPECT_EQ(before.substr(0, 7), "0:00:59");
    // No decimals here means the seconds restart at exactly zero, with nothing carried over.
    EXPECT_EQ(timeShown(), "0:01:00");
}

TEST_F(ControllerTest, SixtiethMinuteMakesAnHour) {
    startIn("Room_C1_Lvl1");
    controller().minutes = 59;
    // One frame brings this to about 59.907, past 59.9, so the minute becomes the 60th and rolls
    // over into the hour.
    controller().seconds = 59.89;
    game->step();
    EXPECT_EQ(timeShown(), "1:00:00");
    EXPECT_EQ(controller().hours, 1);
}

TEST_F(ControllerTest, ChapterAndLevelFromTheRoomName) {
    struct Case {
        const char* room;
        const char* chapter;
        const char* level;
    } cases[] = {
        {"Room_C2_Lvl10", "2", "10"},
        {"Room_C3_Lvl9", "3", "9"},
        {"Room_C1_Lvl4", "1", "4"},
        {"Room_C4", "4", ""},  // odd names give what is there, never a crash
        {"Room_", "", ""},
        {"R", "", ""},
    };
    for (const Case& c : cases) {
        startIn(c.room);
        EXPECT_EQ(controller().TheChap, c.chapter) << c.room;
        EXPECT_EQ(controller().TheLvl, c.level) << c.room;
        // The HUD must also draw when chapter and level are empty.
        game->step();
        EXPECT_EQ(drawnText("DEATHS: ")->text, "DEATHS: 0") << c.room;
    }
}

TEST_F(ControllerTest, LevelStartPicksTheMusic) {
    struct Case {
        const char* room;
        const char* music;  // "" : nothing starts
    } cases[] = {
        {"Room_C1_Lvl3", "BG_Music"}, {"Room_C2_Lvl4", "BG_Music2"}, {"Room_C3_Lvl9", "BG_Music3"},
        {"Room_C2_Lvl10", "BG_Boss"}, {"Room_C4_Lvl2", ""},
    };
    for (const Case& c : cases) {
        // Music left from the case before could keep the controller from starting its own, so each
        // case begins in silence.
        audio.stopAll();
        startIn(c.room);
        // Read before any step, while the list still holds the sounds of the level's start.
        std::vector<std::string> started = game->soundsThisFrame();
        if (*c.music) {
            EXPECT_EQ(started, std::vector<std::string>{c.music}) << c.room;
            EXPECT_TRUE(game->soundPlaying(c.music)) << c.room;
        } else {
            EXPECT_TRUE(started.empty()) << c.room;
        }
    }
}

TEST_F(ControllerTest, PlayingMusicRunsOnIntoTheNextLevel) {
    startIn("Room_C2_Lvl8");
    game->step();
    goTo("Room_C2_Lvl9");
    // Same chapter, same track: it is neither started again nor stopped.
    EXPECT_TRUE(game->soundsThisFrame().empty());
    EXPECT_TRUE(game->soundPlaying("BG_Music2"));

    goTo("Room_C2_Lvl10");
    EXPECT_EQ(game->soundsThisFrame(), std::vector<std::string>{"BG_Boss"});
    EXPECT_FALSE(game->soundPlaying("BG_Music2"));

    goTo("Room_C3_Lvl1");
    EXPECT_EQ(game->soundsThisFrame(), std::vector<std::string>{"BG_Music3"});
    goTo("Room_C4_Lvl1");  // no music of its own: chapter 3's goes on
    EXPECT_TRUE(game->soundPlaying("BG_Music3"));
}

TEST_F(ControllerTest, BackgroundLayersFollowTheViewAtTheirOwnPace) {
    startIn("Room_C1_Lvl5");
    // Layer 0 must stay untouched, and 5 would show any write to it. The others take 0.6, 0.4 and
    // 0.2 of the view's x, so 1000 gives 600, 400 and 200.
    game->room().backgrounds[0].x = 5;
    game->room().view.x = 1000;
    game->step();
    EXPECT_EQ(game->room().backgrounds[0].x, 5);
    EXPECT_DOUBLE_EQ(game->room().backgrounds[1].x, 600);
    EXPECT_DOUBLE_EQ(game->room().backgrounds[2].x, 400);
    EXPECT_DOUBLE_EQ(game->room().backgrounds[3].x, 200);
}

TEST_F(ControllerTest, ActiveTeleporterWakesItsPartners) {
    KindId teleporter = Kinds::registry().find("Obj_TeleporterW0");
    if (teleporter == kNoKind) {  // runs as soon as the kind exists (see pending_kinds.h)
        // Only a kind listed as pending may skip the test; a misspelt name fails here.
        ASSERT_TRUE(isPendingKind("Obj_TeleporterW0"));
        GTEST_SKIP() << "teleporters are still to come";
    }
    startIn("Room_C1_Lvl6");
    Entity* near = game->create(teleporter, 100, 100);
    Entity* far = game->create(teleporter, 3800, 100);
    // Only the far one sleeps, 3700 pixels away; the near one, still awake, must get it woken
    // within a single step.
    game->suspend(far);
    game->step();
    EXPECT_FALSE(near->suspended());
    EXPECT_FALSE(far->suspended());
}

TEST_F(ControllerTest, PauseKeysOpenThePauseMenuWhenThereIsOne) {
    KindId pause = Kinds::registry().find("Obj_Pausa");
    for (int code : {key::Escape, key::Backspace}) {
        // A new game for each key, so a menu opened by the first cannot count for the second.
        startIn("Room_C1_Lvl7");
        game->step();
        size_t before = game->entityCount();
        game->input.keyDown(code);
        game->step();
        EXPECT_EQ(game->entityCount(), before) << "a press alone does nothing";
        // The release is what opens the menu, one step after the key goes up.
        game->input.keyUp(code);
        game->step();
        if (pause == kNoKind) {
            EXPECT_TRUE(isPendingKind("Obj_Pausa"));
            EXPECT_EQ(game->entityCount(), before) << code;
        } else {
            EXPECT_EQ(game->all(pause, true).size(), 1u) << code;
        }
    }
}

}  // namespace
}  // namespace bh
