// Scenarios for the pause menu: opening and closing it from the keyboard and
// the pad, what it freezes, its title's swing and labels, the trip to the
// settings and back, leaving for the chapters, the exit, and skipping a level
// for money.
#include <gtest/gtest.h>

#include "engine/diagnostics.h"
#include "game/core/Obj_Controller.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/core/death.h"
#include "game/core/oCamera.h"
#include "game/shell/Obj_Pausa.h"
#include "game/shell/Obj_Pausa_SkipLvl.h"
#include "game/shell/chapter_button.h"
#include "menu_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

constexpr double kFloorTop = 208;
constexpr double kSpawnX = 96, kSpawnY = kFloorTop - 16;
constexpr const char* kPauseButtons[] = {"Obj_Pausa_Resume", "Obj_Pausa_Settings", "Obj_Pausa_LevelSelector",
                                         "Obj_Pausa_ExitGame"};

// A small level room: a floor, the respawn marker and the level controller;
// the view follows the camera.
RoomData levelRoom(const std::string& name) {
    RoomData r = controllerRoom(name, kScreenWidth, 240);
    // The view is narrower than the room, so it can move sideways with the camera. The menu has to
    // be placed from the view's corner, and the layout test measures from there.
    r.viewWidth = 640;
    r.viewHeight = 240;
    r.viewFollow = "oCamera";
    floorOfBlocks(r, kFloorTop);
    r.objects.push_back(placed("Obj_Respawn", kSpawnX, kSpawnY));
    return r;
}

class PauseTest : public MenuTest {
protected:
    // Enters a level room made for the test, with `next` after it in the
    // room order (and made too, unless it is "").
    void startLevel(const std::string& name, const std::string& next = "") {
        // The order decides what comes next. With no `next` the level is the last entry, and
        // nothing can be skipped to.
        std::vector<std::string> order = {"Room_Inicio", "Room_Menu", name};
        if (!next.empty()) {
            order.push_back(next);
            game->addRoom(levelRoom(next));
        }
        game->setRoomOrder(order);
        enter(levelRoom(name));
        // Lets the level get going before a test touches it. These frames also count on the level
        // clock.
        step(2);
    }
    // The menu answers to the release and not to the press, so the key needs a frame down and a
    // frame up. A call therefore takes two frames, which the respawn test has to count.
    void releaseKey(int code) {
        game->input.keyDown(code);
        step();
        game->input.keyUp(code);
        step();
    }
    void pressStart() {
        game->input.padButton(0, PadButton::Start, true);
        step();
        game->input.padButton(0, PadButton::Start, false);
        step();
    }
    Obj_Pausa* pause() {
        // The second argument asks for suspended entities as well. The helpers that look at a
        // paused level depend on it, since the level's own entities are suspended then.
        std::vector<Entity*> found = game->all(kindOf<Obj_Pausa>(), true);
        return found.empty() ? nullptr : static_cast<Obj_Pausa*>(found[0]);
    }
    int pauseMenus() { return (int)game->all(kindOf<Obj_Pausa>(), true).size(); }
    Obj_Controller& controller() {
        // at(0) throws when the room has no controller, so a badly built room fails the test
        // instead of reading past an empty list.
        return *static_cast<Obj_Controller*>(game->all(kindOf<Obj_Controller>(), true).at(0));
    }
    // The level time in seconds, joined from its two fields so that one comparison also holds
    // across a full minute.
    double clock() { return controller().minutes * 60 + controller().seconds; }
    Entity* skipButton() { return game->first(kindNamed("Obj_Pausa_SkipLvl")); }
    // Finds a text by its exact wording, spaces included. The result points into the list of draw
    // commands, so it must be used before the next step changes that list.
    const DrawCommand* drawn(const std::string& text) {
        for (const DrawCommand& t : draw.commands)
            if (t.kind == DrawCommand::Kind::Text && t.text == text) return &t;
        return nullptr;
    }
};

// ---------------------------------------------------------------- opening and closing

TEST_F(PauseTest, EscapeAndBackspaceOpenAndCloseItOncePerRelease) {
    startLevel("Room_C1_Lvl3");
    // Tries the four pairings of the two keys, since either key must close what the other opened.
    for (int open : {key::Escape, key::Backspace}) {
        for (int close : {key::Escape, key::Backspace}) {
            releaseKey(open);
            ASSERT_EQ(pauseMenus(), 1) << "opened by " << open;
            EXPECT_TRUE(controller().suspended());
            step(5);
            releaseKey(close);
            EXPECT_EQ(pauseMenus(), 0)
                << "closed by " << close << ", and not opened again by the same release";
            EXPECT_FALSE(controller().suspended());
            // Buttons left behind would still take clicks over the running level.
            EXPECT_EQ(game->count(kindNamed("Obj_ParentPauseMenu")), 0) << "its buttons go with it";
            // A few more frames make sure that the closing release doesn't open a second menu a
            // little later.
            step(3);
            EXPECT_EQ(pauseMenus(), 0);
        }
    }
}

TEST_F(PauseTest, ThePadsStartButtonOpensAndClosesIt) {
    startLevel("Room_C1_Lvl3");
    // The pad is announced and given a frame before its button is used, so the press comes from a
    // pad the game already knows.
    game->input.padConnected(0, true);
    step();
    pressStart();
    ASSERT_EQ(pauseMenus(), 1);
    step(3);
    pressStart();
    EXPECT_EQ(pauseMenus(), 0);
    step(3);
    EXPECT_EQ(pauseMenus(), 0) << "the release that closed it opens nothing";
    pressStart();
    EXPECT_EQ(pauseMenus(), 1) << "and the next release pauses again";
}

TEST_F(PauseTest, NoPauseWhileTheDoorsFadeLeadsOn) {
    startLevel("Room_C1_Lvl3", "Room_C1_Lvl4");
    // The fade is made by hand, which spares the walk to the door. It has taken the touch away by
    // the next frame, as the check on CanTouch confirms.
    game->createByName("Obj_SplashEffectOut", 0, 0);
    step();
    ASSERT_EQ(globals(*game).CanTouch, 0);
    releaseKey(key::Escape);
    EXPECT_EQ(pauseMenus(), 0) << "its buttons could take no click";
    // The refused key must not disturb the fade either: it still runs to its end and leads on to
    // the next level.
    step(120);
    EXPECT_EQ(game->room().name, "Room_C1_Lvl4");
}

TEST_F(PauseTest, EverythingStandsStillAndEverySoundIsPaused) {
    startLevel("Room_C1_Lvl3");
    step(30);
    // D stays down through the whole test. The player would walk on at once if the pause didn't
    // hold him, and does so after it without a new press.
    game->input.keyDown(key::D);
    step(10);
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    releaseKey(key::Escape);
    // Taken after the menu has opened, because the player still moves during the frame in which
    // the key goes down.
    const double x = p->x, time = clock();
    EXPECT_TRUE(audio.paused);
    EXPECT_TRUE(p->suspended());
    step(90);
    EXPECT_EQ(p->x, x) << "the player holds still though D is held";
    EXPECT_EQ(clock(), time) << "the clock stands still";
    // Goes through the suspended entities too and excuses just the menu and its buttons. A new
    // kind that keeps running during a pause is named by this check.
    for (Entity* e : game->all(kAnyKind, true))
        if (!Kinds::registry().isA(e->kind, kindOf<Obj_Pausa>()) &&
            !Kinds::registry().isA(e->kind, kindNamed("Obj_ParentPauseMenu"))) {
            EXPECT_TRUE(e->suspended()) << e->kindName();
        }
    releaseKey(key::Escape);
    EXPECT_FALSE(audio.paused);
    step(10);
    EXPECT_GT(p->x, x) << "and moves on once resumed";
    EXPECT_GT(clock(), time);
}

TEST_F(PauseTest, ATurnedPictureShowsTheMenuUprightAndTurnsBackAfter) {
    startLevel("Room_C1_Lvl3");
    oCamera* camera = game->first<oCamera>();
    ASSERT_NE(camera, nullptr);
    // Turns the picture over, which sets the view to 180 degrees on the next step. The menu would
    // stand on its head if the pause left that angle alone.
    camera->Turned = 1;
    step();
    EXPECT_EQ(game->room().view.angle, 180);
    releaseKey(key::Escape);
    EXPECT_EQ(game->room().view.angle, 0);
    // Twenty more frames, to see that the camera doesn't turn the view back while the menu is
    // open.
    step(20);
    EXPECT_EQ(game->room().view.angle, 0);
    releaseKey(key::Escape);
    EXPECT_EQ(game->room().view.angle, 180);
}

TEST_F(PauseTest, PausingDuringTheRespawnWaitDelaysTheRespawnByThePause) {
    startLevel("Room_C1_Lvl3");
    step(20);
    ASSERT_NE(player(), nullptr);
    CrushDeath(*player());
    step(10);  // 10 of the 35 frames gone
    ASSERT_EQ(player(), nullptr);
    releaseKey(key::Escape);  // 2 more frames: the key's press, then its release
    // Far longer than the 35 frames of the wait, so a respawn timer that ran on during the pause
    // would show itself here.
    step(100);
    EXPECT_EQ(game->all(kindOf<oPlayer>(), true).size(), 0u) << "no respawn while paused";
    releaseKey(key::Escape);
    long long waited = 0;
    while (!player() && waited < 100) {
        step();
        ++waited;
    }
    EXPECT_NE(player(), nullptr);
    // 10 frames before the pause and 2 for opening it leave 35 - 12 = 23. Two either way allow for
    // the frames in which the keys go down and up, so 21 to 25 pass.
    EXPECT_GE(waited, 35 - 12 - 2);
    EXPECT_LE(waited, 35 - 12 + 2);
}

TEST_F(PauseTest, TheTitleSwingsTo8DegreesEitherWay) {
    startLevel("Room_C1_Lvl3");
    game->input.keyDown(key::Escape);
    step();
    game->input.keyUp(key::Escape);
    step();  // opened in this frame's key phase
    ASSERT_NE(pause(), nullptr);
    // The swing starts level, and the frame that opens the menu doesn't move it yet. The counts
    // below start from here.
    EXPECT_EQ(pause()->swingAngle, 0);
    step(40);
    // The title turns 0.2 degrees a frame, so 40 frames bring it to -8. It then turns round at
    // once, and 79 frames from -7.8 add 15.8 to reach 8. A full swing takes 160 frames.
    EXPECT_DOUBLE_EQ(pause()->swingAngle, -8);
    step(1);
    EXPECT_DOUBLE_EQ(pause()->swingAngle, -7.8) << "turns back up";
    step(79);
    EXPECT_DOUBLE_EQ(pause()->swingAngle, 8);
    step(40);
    EXPECT_DOUBLE_EQ(pause()->swingAngle, 0);
    step(40);
    EXPECT_DOUBLE_EQ(pause()->swingAngle, -8);
}

// ---------------------------------------------------------------- the labels

struct LabelCase {
    const char* room;
    const char* chapter;
    const char* level;
};

// The labels come from a free function that needs just the room's name, so no game is built for
// these cases.
class PauseLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PauseLabelTest, ChapterAndLevelFromTheRoomName) {
    const LabelCase& c = GetParam();
    PauseLabels labels = pauseLabelsFor(c.room);
    EXPECT_EQ(labels.chapter, c.chapter) << c.room;
    EXPECT_EQ(labels.level, c.level) << c.room;
}

// A name that isn't that of a level gives "-" for both labels, never for one alone. The very short
// names check that nothing is read past their end. Lvl40 shows that a number after Lvl isn't
// enough by itself, and Xoom that the start of the name is compared as well.
INSTANTIATE_TEST_SUITE_P(
    Rooms, PauseLabelTest,
    ::testing::Values(LabelCase{"Room_C2_Lvl10", "2", "10"}, LabelCase{"Room_C3_Lvl9", "3", "9"},
                      LabelCase{"Room_C1_Lvl1", "1", "1"}, LabelCase{"Room_MoreLvlsSoon", "-", "-"},
                      LabelCase{"Room_Test_Blocks", "-", "-"}, LabelCase{"Room_C1", "-", "-"},
                      LabelCase{"Room_", "-", "-"}, LabelCase{"", "-", "-"}, LabelCase{"R", "-", "-"},
                      LabelCase{"Xoom_C2_Lvl4", "-", "-"}, LabelCase{"Room_C2_Lvl40", "-", "-"}));

TEST_F(PauseTest, TheCoverAndTheLabelsAreDrawnOverTheView) {
    startLevel("Room_C2_Lvl7", "Room_C2_Lvl8");
    globals(*game).Money = 120;
    releaseKey(key::Escape);
    const View& v = game->room().view;
    for (const char* text : {"PAUSED", "Chapter  2", "Level  7", "Money:  120", "COST: 250"})
        EXPECT_NE(drawn(text), nullptr) << text;
    if (const DrawCommand* t = drawn("Chapter  2")) {
        EXPECT_EQ(t->x, v.x + 70);
        EXPECT_EQ(t->y, v.y + 40);
    }
    if (const DrawCommand* t = drawn("Money:  120")) {
        EXPECT_EQ(t->x, v.x + v.w / 1.25);
        EXPECT_EQ(t->y, v.y + 40);
    }
    if (const DrawCommand* t = drawn("PAUSED")) {
        EXPECT_EQ(t->y, v.y + v.h / 6);
    }
    const PauseLayout l = pauseLayoutFor(v.w, v.h);
    for (int k = 0; k < 4; ++k) {
        Entity* b = only(kPauseButtons[k]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, v.x + l.columnX);
        EXPECT_EQ(b->y, v.y + l.columnY[k]);
        EXPECT_EQ(b->imageXscale, l.scale);
    }
    Entity* skip = skipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->x, v.x + l.skipX);
    EXPECT_EQ(skip->y, v.y + l.skipY);
}

TEST(PauseLayoutTable, ABigEnoughViewHasTheButtonsAtTheirPlaces) {
    for (auto [w, h] : {std::pair{1280.0, 720.0}, std::pair{1920.0, 1080.0}}) {
        const PauseLayout l = pauseLayoutFor(w, h);
        EXPECT_EQ(l.scale, 1);
        EXPECT_EQ(l.columnX, w / 2);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l.columnY[k], h - 200 + 50 * k);
        EXPECT_EQ(l.skipX, w / 1.25);
        EXPECT_EQ(l.skipY, h - 175);
    }
}

// In every view size a level may have, the five buttons lie inside the view
// and no two of their boxes overlap, so one click fires one button: in the
// boss arena's view a click on Settings opens the settings and takes no
// money, and a click on the skip skips and opens no settings.
struct ViewCase {
    const char* name;
    double w, h;
};

class PauseViewTest : public PauseTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    void pauseIn(const std::string& name, const std::string& next) {
        RoomData r = levelRoom(name);
        r.viewWidth = (int)GetParam().w;
        r.viewHeight = (int)GetParam().h;
        r.width = std::max(r.width, r.viewWidth);
        r.height = std::max(r.height, r.viewHeight);
        game->addRoom(levelRoom(next));
        game->setRoomOrder({"Room_Inicio", "Room_Menu", name, next});
        enter(r);
        step(2);
        globals(*game).Money = 100;
        releaseKey(key::Escape);
    }
    std::vector<Entity*> buttons() {
        std::vector<Entity*> out;
        for (const char* k : kPauseButtons) out.push_back(only(k));
        out.push_back(skipButton());
        return out;
    }
};

TEST_P(PauseViewTest, NoTwoButtonsOverlapAndAllAreInTheView) {
    pauseIn("Room_C1_Lvl4", "Room_C1_Lvl5");
    const View& v = game->room().view;
    std::vector<Entity*> all = buttons();
    for (Entity* b : all) ASSERT_NE(b, nullptr);
    for (size_t i = 0; i < all.size(); ++i) {
        const Box& a = all[i]->bbox();
        EXPECT_GE(a.left, v.x) << i;
        EXPECT_GE(a.top, v.y) << i;
        EXPECT_LE(a.right, v.x + v.w) << i;
        EXPECT_LE(a.bottom, v.y + v.h) << i;
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Box& b = all[j]->bbox();
            bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap";
        }
    }
}

TEST_P(PauseViewTest, AClickOnSettingsOnlyOpensTheSettings) {
    pauseIn("Room_C1_Lvl4", "Room_C1_Lvl5");
    clickOn("Obj_Pausa_Settings");
    step();
    EXPECT_EQ(game->room().name, "Room_Settings");
    EXPECT_EQ(globals(*game).Money, 100);
    SaveAccess save(saves);
    EXPECT_EQ(save.readReal("Completed", "C1_Lvl4", 0), 0);
}

TEST_P(PauseViewTest, AClickOnTheSkipOnlySkips) {
    pauseIn("Room_C1_Lvl4", "Room_C1_Lvl5");
    clickOn("Obj_Pausa_SkipLvl");
    step();
    EXPECT_EQ(game->room().name, "Room_C1_Lvl5");
    EXPECT_EQ(globals(*game).InLevel, 0) << "the settings were not opened";
    EXPECT_EQ(globals(*game).Money, 0);
}

INSTANTIATE_TEST_SUITE_P(Views, PauseViewTest,
                         ::testing::Values(ViewCase{"boss_arena_640x360", 640, 360},
                                           ViewCase{"test_room_640x240", 640, 240},
                                           ViewCase{"level_1280x720", 1280, 720},
                                           ViewCase{"large_1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseTest, ACompletedLevelPausesWithoutAWarning) {
    DiagCapture diags;
    complete({"C1_Lvl4"});
    startLevel("Room_C1_Lvl4", "Room_C1_Lvl5");
    releaseKey(key::Escape);
    EXPECT_EQ(skipButton(), nullptr);
    EXPECT_FALSE(diags.saw("no skip")) << diags.log();
}

// ---------------------------------------------------------------- the buttons

TEST_F(PauseTest, SettingsThenBackFindsTheLevelAsItWasStillPaused) {
    startLevel("Room_C1_Lvl3");
    step(30);
    game->input.keyDown(key::D);
    step(20);
    game->input.keyUp(key::D);
    ASSERT_NE(player(), nullptr);
    // The id outlasts the trip to another room and is used after it to show that the same player
    // came back, not a new one made in his place.
    const int playerId = player()->id;
    releaseKey(key::Escape);
    const double x = game->byId(playerId)->x, time = clock();
    // Counted with the menu open. The same number after the trip means that nothing was lost and
    // nothing made twice, the menu's buttons included.
    const size_t entities = game->entityCount();

    clickOn("Obj_Pausa_Settings");
    ASSERT_EQ(game->room().name, "Room_Settings");
    // These two globals are what the back button in the settings goes by: InLevel says that a
    // level waits and ThisLvl which room it is.
    EXPECT_EQ(globals(*game).InLevel, 1);
    EXPECT_EQ(globals(*game).ThisLvl, "Room_C1_Lvl3");
    // A good while in the settings, so a level clock that ran on in the background would show when
    // the player returns.
    step(60);
    EXPECT_FALSE(game->soundPlaying("BGM_Menu")) << "no menu music over a paused level";
    EXPECT_TRUE(audio.paused);

    clickOn("Obj_Back");
    ASSERT_EQ(game->room().name, "Room_C1_Lvl3");
    EXPECT_EQ(game->entityCount(), entities);
    ASSERT_EQ(pauseMenus(), 1) << "still paused";
    Entity* same = game->byId(playerId);
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(same->suspended());
    EXPECT_EQ(same->x, x);
    step(30);
    EXPECT_EQ(clock(), time) << "the clock has not moved";
    EXPECT_EQ(globals(*game).InLevel, 1);

    clickOn("Obj_Pausa_Resume");
    EXPECT_EQ(pauseMenus(), 0);
    // The room was kept for the trip to the settings. If it stayed kept after the game resumes,
    // leaving the level later would preserve it too.
    EXPECT_FALSE(game->room().persistent) << "the room is no longer kept";
    step(5);
    EXPECT_GT(clock(), time);
}

TEST_F(PauseTest, LeavingForTheChaptersStopsTheMusicAndTheLevelStartsAfreshNextTime) {
    startLevel("Room_C1_Lvl3");
    step(60);
    ASSERT_TRUE(game->soundPlaying("BG_Music"));
    releaseKey(key::Escape);
    // The detour through the settings leaves InLevel at 1 and the room kept, which is the harder
    // state for leaving the level to clear up.
    clickOn("Obj_Pausa_Settings");
    clickOn("Obj_Back");
    ASSERT_EQ(globals(*game).InLevel, 1);
    clickOn("Obj_Pausa_LevelSelector");
    ASSERT_EQ(game->room().name, "Room_ChapterSelector");
    EXPECT_EQ(globals(*game).InLevel, 0);
    EXPECT_FALSE(game->soundPlaying("BG_Music"));
    EXPECT_FALSE(audio.paused);
    // The menu music starts from a step of the new room, so it can't be checked straight after the
    // click.
    step();
    EXPECT_TRUE(game->soundPlaying("BGM_Menu")) << "the menus' own music takes over";

    game->gotoRoom("Room_C1_Lvl3");
    step(2);
    EXPECT_EQ(pauseMenus(), 0) << "a fresh level, not the one left";
    // A kept level would come back with the time of its first 60 frames. Near zero means that the
    // room was built anew.
    EXPECT_LT(clock(), 0.1);
    EXPECT_FALSE(controller().suspended());
}

TEST_F(PauseTest, TheExitButtonEndsTheGame) {
    startLevel("Room_C1_Lvl3");
    releaseKey(key::Escape);
    clickOn("Obj_Pausa_ExitGame");
    EXPECT_FALSE(game->running());
}

TEST_F(PauseTest, ResumeButtonResumes) {
    startLevel("Room_C1_Lvl3");
    // Opened with Backspace and closed with the button, so the way in doesn't tie the player to
    // the same way out.
    releaseKey(key::Backspace);
    clickOn("Obj_Pausa_Resume");
    EXPECT_EQ(pauseMenus(), 0);
    EXPECT_FALSE(audio.paused);
    EXPECT_FALSE(controller().suspended());
}

// ---------------------------------------------------------------- skipping

struct SkipCase {
    const char* name;
    const char* room;
    // Goes into the room order even when the room itself is missing, which is how NextRoomMissing
    // differs from LastOfTheOrder.
    const char* next;  // the next room in the order ("" for none)
    bool nextExists;   // whether the game has that next room
    double money;
    bool completed;  // the level is completed already
    // Separate from being able to pay: with 99 of 100 the button is still offered, but clicking it
    // changes nothing.
    bool offered;    // the skip button stays
    double moneyAfter;
    bool completedAfter;
    const char* reached;
};

class PauseSkipTest : public PauseTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PauseSkipTest, PaysAndMovesOnOrDoesNothing) {
    const SkipCase& c = GetParam();
    // Cuts off "Room_", so Room_C1_Lvl4 is looked up in the save as C1_Lvl4. The variable doesn't
    // get in the way of key::Escape below, because a name before :: is never taken for a variable.
    const std::string key = std::string(c.room).substr(5);
    if (c.completed) complete({key.c_str()});
    std::vector<std::string> order = {"Room_Menu", c.room};
    if (*c.next) order.push_back(c.next);
    game->setRoomOrder(order);
    // The order and the rooms are set up separately, so a case can name a next room that the game
    // doesn't have.
    if (c.nextExists) game->addRoom(levelRoom(c.next));
    enter(levelRoom(c.room));
    step(2);
    globals(*game).Money = c.money;
    releaseKey(key::Escape);
    Entity* skip = skipButton();
    // Stops on a mismatch in either direction. After this, a missing button is known to be the
    // expected result and the click is passed over.
    ASSERT_EQ(skip != nullptr, c.offered);
    if (skip) {
        clickAt(skip->x, skip->y);
        step();
    }
    EXPECT_EQ(globals(*game).Money, c.moneyAfter);
    SaveAccess save(saves);
    // The money is set in the globals alone, so the file still gives the default 0 unless a skip
    // was paid. In Chapter2, 300 - 250 = 50 must be in the file as well, or the price would come
    // back at the next load.
    EXPECT_EQ(save.readReal("Config", "Money", 0), c.moneyAfter == c.money ? 0 : c.moneyAfter)
        << "the file holds the money once it is paid";
    EXPECT_EQ(save.readReal("Completed", key, 0), c.completedAfter ? 1 : 0);
    // Level 1 would do as a mark of completion, but a best time made up by a skip would stand
    // against real ones, so the default must come back.
    EXPECT_EQ(save.readReal("Best_Time", key, -1), -1) << "a skip records no time";
    EXPECT_EQ(save.readString("Medals", key, "No_Medal"), "No_Medal");
    save.close();
    EXPECT_EQ(game->room().name, c.reached);
}

// The money covers the edges of the price: 100 is just enough in chapter 1 and leaves 0, while 99
// buys nothing and keeps the player there. Cases that aren't offered have more than enough money,
// so it is the completed level, the missing next room, the room's name or the chapter without a
// price that withholds the button.
INSTANTIATE_TEST_SUITE_P(Cases, PauseSkipTest,
                         ::testing::Values(SkipCase{"Chapter1Exactly", "Room_C1_Lvl4", "Room_C1_Lvl5", true,
                                                    100, false, true, 0, true, "Room_C1_Lvl5"},
                                           SkipCase{"Chapter1TooPoor", "Room_C1_Lvl4", "Room_C1_Lvl5", true,
                                                    99, false, true, 99, false, "Room_C1_Lvl4"},
                                           SkipCase{"Chapter2", "Room_C2_Lvl3", "Room_C2_Lvl4", true, 300,
                                                    false, true, 50, true, "Room_C2_Lvl4"},
                                           SkipCase{"Chapter3Boss", "Room_C3_Lvl10", "Room_C4_Lvl1", true,
                                                    1000, false, true, 500, true, "Room_C4_Lvl1"},
                                           SkipCase{"Chapter4", "Room_C4_Lvl1", "Room_C4_Lvl2", true, 1000,
                                                    false, true, 0, true, "Room_C4_Lvl2"},
                                           SkipCase{"Chapter8", "Room_C8_Lvl9", "Room_C8_Lvl10", true, 5000,
                                                    false, true, 2000, true, "Room_C8_Lvl10"},
                                           SkipCase{"CompletedAlready", "Room_C1_Lvl4", "Room_C1_Lvl5", true,
                                                    500, true, false, 500, true, "Room_C1_Lvl4"},
                                           SkipCase{"LastOfTheOrder", "Room_C1_Lvl4", "", false, 500, false,
                                                    false, 500, false, "Room_C1_Lvl4"},
                                           SkipCase{"NextRoomMissing", "Room_C1_Lvl4", "Room_Missing", false,
                                                    500, false, false, 500, false, "Room_C1_Lvl4"},
                                           SkipCase{"MoreLevelsSoon", "Room_MoreLvlsSoon", "Room_C1_Lvl5",
                                                    true, 500, false, false, 500, false, "Room_MoreLvlsSoon"},
                                           SkipCase{"NoLevelRoom", "Room_Test_Blocks", "Room_C1_Lvl5", true,
                                                    500, false, false, 500, false, "Room_Test_Blocks"},
                                           SkipCase{"ChapterWithoutPrice", "Room_C9_Lvl1", "Room_C1_Lvl5",
                                                    true, 5000, false, false, 5000, false, "Room_C9_Lvl1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkipCosts, ByChapter) {
    // The list starts at chapter 1, so a chapter's price is at its number less one. Chapters 0 and
    // 9 lie just outside and must have no price at all.
    const double costs[] = {100, 250, 500, 1000, 1500, 2000, 2500, 3000};
    for (int chapter = 1; chapter <= 8; ++chapter)
        EXPECT_EQ(skipCost(chapter), costs[chapter - 1]) << chapter;
    EXPECT_FALSE(skipCost(0));
    EXPECT_FALSE(skipCost(9));
}

TEST_F(PauseTest, ASkipOpensTheNextChapterAfterALevel10) {
    startLevel("Room_C1_Lvl10", "Room_C2_Lvl1");
    globals(*game).Money = 100;
    releaseKey(key::Escape);
    clickOn("Obj_Pausa_SkipLvl");
    ASSERT_EQ(game->room().name, "Room_C2_Lvl1");
    // A skipped level 10 has to count as completed, or the player would stand in chapter 2 while
    // the chapter selector still showed it locked.
    EXPECT_TRUE(chapterOpen(*game, 2));
}

TEST_F(PauseTest, AfterASkipTheNextLevelIsNeverSilent) {
    // Chapter 4 has no music of its own: what played goes on, unpaused.
    startLevel("Room_C3_Lvl9", "Room_C4_Lvl1");
    // Makes sure that there is music to carry over. Without it the check after the skip would say
    // nothing.
    ASSERT_TRUE(game->soundPlaying("BG_Music3"));
    // Exactly the price of chapter 3. The second skip starts from a chapter 4 level, so 1000 is
    // set before it.
    globals(*game).Money = 500;
    releaseKey(key::Escape);
    clickOn("Obj_Pausa_SkipLvl");
    ASSERT_EQ(game->room().name, "Room_C4_Lvl1");
    EXPECT_TRUE(game->soundPlaying("BG_Music3"));
    // The pause had stopped the sounds, so a track that still counts as playing would be silent if
    // the skip didn't lift the pause.
    EXPECT_FALSE(audio.paused);

    // A level with music of its own starts it.
    game->setRoomOrder({"Room_C4_Lvl1", "Room_C4_Lvl10"});
    // The room has to be in the game before the pause opens, since the skip button isn't offered
    // when the next room is missing.
    game->addRoom(levelRoom("Room_C4_Lvl10"));
    globals(*game).Money = 1000;
    releaseKey(key::Escape);
    clickOn("Obj_Pausa_SkipLvl");
    ASSERT_EQ(game->room().name, "Room_C4_Lvl10");
    EXPECT_TRUE(game->soundPlaying("BG_Boss"));
    EXPECT_FALSE(audio.paused);
}

}  // namespace
}  // namespace bh
