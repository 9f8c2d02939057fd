// The settings screen: loudness steps heard at once, keys and pad buttons
// rebound by clicking and pressing (with swaps, giving up, defaults), the
// window's size and vsync; every change kept in the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ini_store.h"
#include "game/base/player_settings.h"
#include "game/shell/Obj_SettingsKey.h"
#include "game/shell/Obj_SettingsSlider.h"
#include "menu_scenario.h"

namespace bh {
namespace {

class SettingsScreenTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        open("Room_Settings");
    }
    void TearDown() override {
        IniStore::flushAll();
        MenuTest::TearDown();
    }

    Obj_SettingsSlider* slider(const std::string& setting) {
        for (Obj_SettingsSlider* s : game->all<Obj_SettingsSlider>())
            if (s->setting == setting) return s;
        ADD_FAILURE() << "no slider " << setting;
        return nullptr;
    }
    Obj_SettingsKey* keyButton(const std::string& action) {
        for (Obj_SettingsKey* k : game->all<Obj_SettingsKey>())
            if (k->action == action) return k;
        ADD_FAILURE() << "no key button " << action;
        return nullptr;
    }
    void stepSlider(const std::string& setting, int direction) {
        Obj_SettingsSlider* s = slider(setting);
        clickAt(s->x + direction * Obj_SettingsSlider::kButtonOffset, s->y);
    }
    void press(int code) {
        game->input.keyDown(code);
        step();
        game->input.keyUp(code);
        step();
    }
    void rebind(const std::string& action, int code) {
        Obj_SettingsKey* k = keyButton(action);
        clickAt(k->x, k->y);
        EXPECT_TRUE(k->waiting);
        press(code);
        EXPECT_FALSE(k->waiting);
    }
    PlayerSettings fromFile() {
        IniStore::flushAll();
        std::ifstream in(saveDir / kSettingsFileName);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> problems;
        PlayerSettings s = parsePlayerSettings(text.str(), problems);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        return s;
    }
    PlayerSettings& settings() { return playerSettings(*game); }
};

TEST_F(SettingsScreenTest, LoudnessStepsAreHeardAtOnceAndKept) {
    EXPECT_FALSE(std::filesystem::exists(saveDir / kSettingsFileName));  // nothing written by looking
    stepSlider("music", -1);
    stepSlider("music", -1);
    stepSlider("effects", -1);
    EXPECT_EQ(settings().music, 80);
    EXPECT_DOUBLE_EQ(audio.musicVolume, 0.8);
    EXPECT_DOUBLE_EQ(audio.effectsVolume, 0.9);
    EXPECT_DOUBLE_EQ(audio.startedAtVolume("S_Coin"), 0.9);  // the sample of the new loudness
    stepSlider("effects", +1);
    stepSlider("effects", +1);  // no further than 100
    EXPECT_EQ(settings().effects, 100);
    for (int i = 0; i < 12; ++i) stepSlider("music", -1);
    EXPECT_EQ(settings().music, 0);
    const PlayerSettings kept = fromFile();
    EXPECT_EQ(kept.music, 0);
    EXPECT_EQ(kept.effects, 100);
}

TEST_F(SettingsScreenTest, AKeyIsReboundByClickingAndPressing) {
    rebind("jump", 'W');
    EXPECT_EQ(settings().keys[int(Action::Jump)], std::vector<int>{'W'});
    EXPECT_TRUE(game->input.keyMapped());
    EXPECT_EQ(keyButton("jump")->shownKeys(), "W");
    // W is jump's now: binding it to left swaps, jump gets left's A.
    rebind("left", 'W');
    EXPECT_EQ(settings().keys[int(Action::Left)], std::vector<int>{'W'});
    EXPECT_EQ(settings().keys[int(Action::Jump)], std::vector<int>{key::A});
    const PlayerSettings kept = fromFile();
    EXPECT_EQ(kept.keys, settings().keys);
}

TEST_F(SettingsScreenTest, EscapeOrAClickGivesUpWaiting) {
    Obj_SettingsKey* jump = keyButton("jump");
    clickAt(jump->x, jump->y);
    EXPECT_EQ(jump->shownKeys(), "PRESS A KEY");
    press(key::Escape);
    EXPECT_FALSE(jump->waiting);
    clickAt(jump->x, jump->y);
    clickAt(10, 10);
    EXPECT_FALSE(jump->waiting);
    EXPECT_TRUE(settings().keysAreDefault());
    // Only one waits at a time.
    clickAt(jump->x, jump->y);
    Obj_SettingsKey* left = keyButton("left");
    game->input.mouseRoom(left->x, left->y);
    game->input.mouseButton(MouseButton::Left, true);
    step();
    game->input.mouseButton(MouseButton::Left, false);
    step();
    step();
    EXPECT_FALSE(jump->waiting);
}

TEST_F(SettingsScreenTest, PadButtonsAreReboundWithThePadAndDefaultsRestoreAll) {
    game->input.padConnected(0, true);
    Obj_SettingsKey* padJump = keyButton("pad_jump");
    clickAt(padJump->x, padJump->y);
    EXPECT_EQ(padJump->shownKeys(), "PRESS A BUTTON");
    game->input.padButton(0, PadButton::DpLeft, true);  // directions move: not taken
    step();
    EXPECT_TRUE(padJump->waiting);
    game->input.padButton(0, PadButton::DpLeft, false);
    game->input.padButton(0, PadButton::Start, true);
    step();
    game->input.padButton(0, PadButton::Start, false);
    step();
    EXPECT_EQ(settings().pad[int(PadAction::Jump)], PadButton::Start);
    EXPECT_EQ(settings().pad[int(PadAction::Pause)], PadButton::A);  // swapped
    EXPECT_EQ(fromFile().pad, settings().pad);

    rebind("restart", 'Q');
    clickOn("Obj_SettingsDefaults");
    EXPECT_TRUE(settings().keysAreDefault());
    EXPECT_EQ(settings().pad, PlayerSettings::defaultPad());
    EXPECT_FALSE(game->input.keyMapped());
    EXPECT_TRUE(fromFile().keysAreDefault());
}

TEST_F(SettingsScreenTest, TheWindowGrowsByWholeScalesThatFitAndVsyncSwitches) {
    system.displayScale = 2;
    stepSlider("scale", +1);
    stepSlider("scale", +1);
    EXPECT_EQ(system.windowScale, 2);
    stepSlider("scale", -1);
    stepSlider("scale", -1);
    EXPECT_EQ(system.windowScale, 1);
    clickOn("Obj_SettingsVsync");
    EXPECT_FALSE(system.vsync);
    const PlayerSettings kept = fromFile();
    EXPECT_EQ(kept.scale, 1);
    EXPECT_FALSE(kept.vsync);
}

TEST_F(SettingsScreenTest, APhoneHasNoWindowRows) {
    makeGame(OsKind::Android);
    open("Room_Settings");
    for (Obj_SettingsSlider* s : game->all<Obj_SettingsSlider>()) EXPECT_NE(s->setting, "scale");
    EXPECT_TRUE(game->all(kindNamed("Obj_SettingsVsync")).empty());
}

}  // namespace
}  // namespace bh
