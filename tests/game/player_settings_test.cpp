// The player's settings file: what it reads, what it refuses, what it keeps;
// bound keys and pad buttons reaching the player through the runner; the
// loudness reaching the audio backend.
#include "game/base/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/headless.h"
#include "engine/ini_store.h"
#include "engine/runner.h"
#include "game/shell/setup.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ------------------------------------------------------------ the file's forms

struct FileCase {
    const char* what;
    std::string text;
    int problems;  // diagnostics the file gives
    int music, effects;
    std::vector<int> jump, pause;
    PadButton padJump, padPause;
    int scale;
    bool vsync;
};

const std::vector<int> kSpace{key::Space}, kEscapes{key::Escape, key::Backspace};

class SettingsFileForms : public ::testing::TestWithParam<FileCase> {};

TEST(SettingsFileGhost, IsOffUnlessTheFileSaysOne) {
    struct Case {
        std::string text;
        bool ghost;
        int problems;
    } cases[] = {
        {"", false, 0},
        {"[Play]\nghost=\"1\"\n", true, 0},
        {"[Play]\nghost=\"0\"\n", false, 0},
        {"[Play]\nghost=\"2\"\n", false, 1},
        {"[Play]\nghost=\"yes\"\n", false, 1},
        {"[Window]\nghost=\"1\"\n", false, 0},  // only under [Play]
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(parsePlayerSettings(c.text, problems).ghost, c.ghost) << c.text;
        EXPECT_EQ((int)problems.size(), c.problems) << c.text;
    }
}

TEST_P(SettingsFileForms, ReadsWhatItCanAndDefaultsTheRest) {
    const FileCase& c = GetParam();
    std::vector<std::string> problems;
    PlayerSettings s = parsePlayerSettings(c.text, problems);
    EXPECT_EQ((int)problems.size(), c.problems) << ::testing::PrintToString(problems);
    EXPECT_EQ(s.music, c.music);
    EXPECT_EQ(s.effects, c.effects);
    EXPECT_EQ(s.keys[int(Action::Jump)], c.jump);
    EXPECT_EQ(s.keys[int(Action::Pause)], c.pause);
    EXPECT_EQ(s.pad[int(PadAction::Jump)], c.padJump);
    EXPECT_EQ(s.pad[int(PadAction::Pause)], c.padPause);
    EXPECT_EQ(s.scale, c.scale);
    EXPECT_EQ(s.vsync, c.vsync);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SettingsFileForms,
    ::testing::Values(
        FileCase{"empty", "", 0, 100, 100, kSpace, kEscapes, PadButton::A, PadButton::Start, 0, true},
        FileCase{"everything",
                 "[Audio]\nmusic=\"40\"\neffects=\"70\"\n[Controls]\njump=\"W, up\"\npause=\"P\"\n"
                 "pad_jump=\"B\"\npad_pause=\"y\"\n[Window]\nscale=\"2\"\nvsync=\"0\"\n",
                 0,
                 40,
                 70,
                 {'W', key::Up},
                 {'P'},
                 PadButton::B,
                 PadButton::Y,
                 2,
                 false},
        FileCase{"unknown keys and sections are no problem",
                 "[Window]\nrenderer=\"software\"\n[Later]\nx=\"1\"\n[Audio]\nmusic=\"0\"\n", 0, 0, 100,
                 kSpace, kEscapes, PadButton::A, PadButton::Start, 0, true},
        FileCase{"numbers out of range, not whole, not numbers",
                 "[Audio]\nmusic=\"101\"\neffects=\"nan\"\n[Window]\nscale=\"1.5\"\nvsync=\"yes\"\n", 4, 100,
                 100, kSpace, kEscapes, PadButton::A, PadButton::Start, 0, true},
        FileCase{"a huge number", "[Audio]\nmusic=\"1e400\"\neffects=\"-5\"\n", 2, 100, 100, kSpace, kEscapes,
                 PadButton::A, PadButton::Start, 0, true},
        FileCase{"keys that are no keys, empty, repeated, too many",
                 "[Controls]\njump=\"F13\"\npause=\"\"\nleft=\"Q,Q\"\nright=\"1,2,3,4,5\"\n", 4, 100, 100,
                 kSpace, kEscapes, PadButton::A, PadButton::Start, 0, true},
        FileCase{"one key for two actions gives every default", "[Controls]\njump=\"W\"\nleft=\"W\"\n", 1,
                 100, 100, kSpace, kEscapes, PadButton::A, PadButton::Start, 0, true},
        FileCase{"a custom key on another action's default", "[Controls]\njump=\"A\"\n", 1, 100, 100, kSpace,
                 kEscapes, PadButton::A, PadButton::Start, 0, true},
        FileCase{"pad directions, one button twice, an unknown button",
                 "[Controls]\npad_jump=\"dpleft\"\npad_pause=\"trigger\"\n", 2, 100, 100, kSpace, kEscapes,
                 PadButton::A, PadButton::Start, 0, true},
        FileCase{"one pad button for both", "[Controls]\npad_jump=\"start\"\n", 1, 100, 100, kSpace, kEscapes,
                 PadButton::A, PadButton::Start, 0, true},
        FileCase{"a value far too long", "[Controls]\njump=\"" + std::string(5000, 'W') + "\"\n", 1, 100, 100,
                 kSpace, kEscapes, PadButton::A, PadButton::Start, 0, true},
        FileCase{"not an INI file at all", "\x01\x02garbage\n[[[\n", 1, 100, 100, kSpace, kEscapes,
                 PadButton::A, PadButton::Start, 0, true}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return "case" + std::to_string(info.index); });

// ------------------------------------------------------------ binding

TEST(KeyBinding, AKeyOfAnotherActionSwapsWithIt) {
    PlayerSettings s;
    EXPECT_EQ(s.bindKey(Action::Jump, 'W'), -1);
    EXPECT_EQ(s.keys[int(Action::Jump)], std::vector<int>{'W'});
    // Left's A goes to jump; left takes jump's W.
    EXPECT_EQ(s.bindKey(Action::Jump, key::A), int(Action::Left));
    EXPECT_EQ(s.keys[int(Action::Jump)], std::vector<int>{key::A});
    EXPECT_EQ(s.keys[int(Action::Left)], std::vector<int>{'W'});
    // Taking one of pause's two keys leaves it the other, and jump's old key.
    s.bindKey(Action::Jump, key::Backspace);
    EXPECT_EQ(s.keys[int(Action::Pause)], (std::vector<int>{key::Escape, key::A}));
    EXPECT_EQ(s.actionOfKey(key::Backspace), int(Action::Jump));
}

TEST(KeyBinding, PadButtonsSwap) {
    PlayerSettings s;
    s.bindPad(PadAction::Jump, PadButton::Start);
    EXPECT_EQ(s.pad[int(PadAction::Jump)], PadButton::Start);
    EXPECT_EQ(s.pad[int(PadAction::Pause)], PadButton::A);
}

TEST(KeyBinding, TheKeyMapHandsBoundKeysToTheirActionsKeys) {
    PlayerSettings s;
    s.bindKey(Action::Jump, 'W');
    const KeyMap m = s.keyMap();
    EXPECT_EQ(m['W'], key::Space);
    EXPECT_EQ(m[key::Space], key::None);  // the old key does nothing
    EXPECT_EQ(m[key::A], key::A);
    EXPECT_EQ(m['Q'], 'Q');  // keys bound to nothing are themselves
    EXPECT_EQ(PlayerSettings{}.keyMap()[key::Backspace], key::Escape);
}

// ------------------------------------------------------------ through the runner

struct JumpRun {
    const char* settings;  // null: no settings file
    int jumpsBySpace, jumpsByW;
};

// Space at frame 60, W at frame 120; the jumps counted after each.
JumpRun jumps(const JumpRun& run) {
    TempFolder folder{"brinkhop-settings"};
    const fs::path dir = folder.path();
    if (run.settings) writeText(dir / kSettingsFileName, run.settings);
    writeText(dir / "run.input", "60 press SPACE\n64 release SPACE\n120 press W\n124 release W\n");
    RunnerOptions opts = headlessRun(dir.string(), "Room_Test_Level");
    opts.frames = 170;
    opts.inputFile = (dir / "run.input").string();
    opts.traceFile = (dir / "trace.jsonl").string();
    opts.traceKinds = {"oPlayer"};
    EXPECT_EQ(runHeadless(opts, gameHooks()), 0);
    std::ifstream trace(opts.traceFile);
    std::string line;
    JumpRun seen{run.settings, 0, 0};
    for (int frame = 0; std::getline(trace, line); ++frame) {
        const int jumps = (int)nlohmann::json::parse(line)["globals"]["JumpsPerformed"].get<double>();
        if (frame == 110) seen.jumpsBySpace = jumps;
        if (frame == 169) seen.jumpsByW = jumps - seen.jumpsBySpace;
    }
    IniStore::flushAll();
    return seen;
}

TEST(BoundKeysInPlay, TheRunnerReadsTheSettingsOfItsSaveFolder) {
    for (const JumpRun& want :
         {JumpRun{nullptr, 1, 0}, JumpRun{"[Controls]\njump=\"W\"\n", 0, 1},
          JumpRun{"[Controls]\njump=\"W,SPACE\"\n", 1, 1}, JumpRun{"[Audio]\nmusic=\"50\"\n", 1, 0}}) {
        const JumpRun got = jumps(want);
        EXPECT_EQ(got.jumpsBySpace, want.jumpsBySpace) << (want.settings ? want.settings : "no file");
        EXPECT_EQ(got.jumpsByW, want.jumpsByW) << (want.settings ? want.settings : "no file");
    }
}

// ------------------------------------------------------------ the world's settings

class WorldSettingsTest : public ::testing::Test {
protected:
    TempFolder folder{"brinkhop-settings"};
    const fs::path dir = folder.path();
    TestWorld world;
    DiagCapture diagnostics;

    void start(const std::string& room = "Room_Test_Level") {
        ASSERT_TRUE(world.start(headlessRun(dir.string(), room), gameHooks()));
    }
    ~WorldSettingsTest() override {
        world.end();
        IniStore::flushAll();
    }
};

TEST_F(WorldSettingsTest, NoFileLeavesTheFolderAndTheGameAsTheyWere) {
    start();
    EXPECT_FALSE(fs::exists(dir / kSettingsFileName));
    EXPECT_FALSE(fs::exists(dir / (std::string(kSettingsFileName) + ".lock")));
    EXPECT_FALSE(world->input.keyMapped());
    EXPECT_EQ(world.audio.musicVolume, 1.0);
    EXPECT_EQ(world.system.windowScale, 1);
}

TEST_F(WorldSettingsTest, LoudnessReachesTheAudioBackend) {
    writeText(dir / kSettingsFileName, "[Audio]\nmusic=\"50\"\neffects=\"30\"\n");
    start("Room_Menu");
    world.step(2);
    EXPECT_DOUBLE_EQ(world.audio.startedAtVolume("BGM_Menu"), 0.5);
    world->playSound("S_Hop", 1, false);
    EXPECT_DOUBLE_EQ(world.audio.startedAtVolume("S_Hop"), 0.3);
    playerSettings(*world).effects = 80;
    applyVolumes(*world);
    world->playSound("S_Hop", 1, false);
    EXPECT_DOUBLE_EQ(world.audio.startedAtVolume("S_Hop"), 0.8);
}

TEST_F(WorldSettingsTest, ADamagedFileIsNamedAndGivesTheDefaults) {
    writeText(dir / kSettingsFileName, "[Audio]\nmusic=\"5\"\n\x01 what\n");
    start();
    EXPECT_EQ(playerSettings(*world).music, 100);
    EXPECT_TRUE(diagnostics.saw("cannot be read; the default settings are used")) << diagnostics.log();
}

TEST_F(WorldSettingsTest, AFolderInPlaceOfTheFileGivesTheDefaults) {
    fs::create_directory(dir / kSettingsFileName);
    start();
    EXPECT_FALSE(world->input.keyMapped());
    EXPECT_TRUE(diagnostics.saw("not a file; the default settings are used")) << diagnostics.log();
}

TEST_F(WorldSettingsTest, SavingKeepsWhatTheReaderDoesNotKnow) {
    writeText(dir / kSettingsFileName, "[Window]\nrenderer=\"software\"\nscale=\"2\"\n[Other]\nmine=\"x\"\n");
    world.system.displayScale = 3;
    start();
    EXPECT_EQ(world.system.windowScale, 2);
    PlayerSettings& s = playerSettings(*world);
    s.bindKey(Action::Jump, 'W');
    s.music = 60;
    s.pad[int(PadAction::Jump)] = PadButton::X;
    savePlayerSettings(*world);
    IniStore::flushAll();

    const std::string text = readText(dir / kSettingsFileName);
    EXPECT_NE(text.find("renderer=\"software\""), std::string::npos) << text;
    EXPECT_NE(text.find("mine=\"x\""), std::string::npos) << text;
    std::vector<std::string> problems;
    const PlayerSettings back = parsePlayerSettings(text, problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(back.keys, s.keys);
    EXPECT_EQ(back.music, 60);
    EXPECT_EQ(back.pad, s.pad);
    EXPECT_EQ(back.scale, 2);
}

// What the level-1 sign draws: its own picture for the default keys, else
// its board with the first bound key of each action in keycaps.
std::vector<std::string> signDrawing(TestWorld& world) {
    world.draw.recording = true;
    world.step();
    std::vector<std::string> drawn;
    const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>^v";
    for (const DrawCommand& c : world.draw.commands)
        if (c.image == "Spr_Sign_Glyphs") drawn.push_back(std::string(1, glyphs[c.frame]));
        else if (c.image.rfind("Spr_Sign_", 0) == 0) drawn.push_back(c.image + ":" + std::to_string(c.frame));
    return drawn;
}

TEST_F(WorldSettingsTest, TheSignShowsTheDefaultKeysAsDrawn) {
    start("Room_C1_Lvl1");
    EXPECT_EQ(signDrawing(world), std::vector<std::string>{"Spr_Sign_Controls:0"});
}

TEST_F(WorldSettingsTest, TheSignShowsTheBoundKeys) {
    writeText(dir / kSettingsFileName,
              "[Controls]\nleft=\"LEFT\"\njump=\"W,SPACE\"\nrestart=\"BACKSPACE\"\n"
              "pause=\"ESCAPE\"\n");
    start("Room_C1_Lvl1");
    const std::vector<std::string> want{"Spr_Sign_ControlsBlank:0",
                                        "Spr_Sign_Keycap:0",
                                        "<",
                                        "Spr_Sign_Keycap:0",
                                        "D",
                                        "M",
                                        "O",
                                        "V",
                                        "E",
                                        "Spr_Sign_Keycap:0",
                                        "W",
                                        "J",
                                        "U",
                                        "M",
                                        "P",
                                        "Spr_Sign_Keycap:3",
                                        "B",
                                        "K",
                                        "S",
                                        "P",
                                        "R",
                                        "E",
                                        "S",
                                        "T",
                                        "A",
                                        "R",
                                        "T"};
    EXPECT_EQ(signDrawing(world), want);
}

}  // namespace
}  // namespace bh
