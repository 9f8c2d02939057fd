// Odd asset descriptions, input scripts and output paths: each gets a
// diagnostic and a safe outcome (a placeholder, a default, exit 2), never
// an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets.h"
#include "engine/diagnostics.h"
#include "engine/input_script.h"
#include "engine/runner.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"

using namespace bh;
namespace fs = std::filesystem;

namespace {

// Members are built in the order they are declared, so folder must stay above dir, which copies
// its path.
struct AssetFolder : ::testing::Test {
    TempFolder folder{"brinkhop-odd"};
    const fs::path dir = folder.path();
    // An output stream creates files but no folders, so put can only write below images or fonts
    // once these two exist. The call also makes the missing parent assets.
    void SetUp() override {
        fs::create_directories(dir / "assets" / "images");
        fs::create_directories(dir / "assets" / "fonts");
    }
    // Text of a file, or a folder when `text` is kFolder.
    void put(const std::string& rel, const std::string& text) {
        // With the marker, the path becomes a folder, so code that opens it as a file meets a
        // directory. In the other branch the stream is a temporary: the text is flushed and closed
        // when the statement ends, before the tested code reads it.
        if (text == kFolder) fs::create_directories(dir / rel);
        else std::ofstream(dir / rel, std::ios::binary) << text;
    }
    // Static, so the case table can use it without a fixture object. It must stay above
    // kOddAssets, whose initialiser copies it.
    static inline const std::string kFolder = "<folder>";
};

// --- Asset descriptions -------------------------------------------------------

struct OddAsset {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::string file;  // below assets/
    std::string text;  // or AssetFolder::kFolder
    std::string diagnostic;
    // Runs after loading. An ASSERT inside it leaves only this function, which is enough to guard
    // the pointer uses below it.
    std::function<void(const Assets&)> outcome;
};

// The default of 16 is the width expected when the description gives no usable one. WidthHuge
// therefore expects 16, while HeightNegative passes 8 because its own width is still good. The
// ASSERT returns before info is asked about kNoSprite.
void placeholder(const Assets& a, const char* name, int width = 16) {
    SpriteId id = a.findSprite(name);
    ASSERT_NE(id, kNoSprite) << name;
    EXPECT_TRUE(a.info(id).placeholder) << name;
    EXPECT_EQ(a.info(id).width, width) << name;
}

// Left without its closing brace, so that a row can append one more member and close the object
// itself. FramesAsString appends a second "frames", and its diagnostic shows that the later value
// is the one judged.
const std::string kGoodImage = R"({"frames": 2, "width": 8, "height": 8)";

// Each row spoils one thing and runs as a test of its own, which is why many rows can reuse one
// file name. The list needs kGoodImage and kFolder initialised first, so it stays below both.
const OddAsset kOddAssets[] = {
    {"FramesAsString", "images/sOdd.json", kGoodImage + R"(, "frames": "3"})",
     "'frames' is not a whole number", [](const Assets& a) { placeholder(a, "sOdd", 8); }},
    {"FramesNull", "images/sOdd.json", R"({"frames": null, "width": 8, "height": 8})", "'frames' is not",
     [](const Assets& a) { placeholder(a, "sOdd", 8); }},
    {"WidthHuge", "images/sOdd.json", R"({"width": 1e12, "height": 8})", "'width' is not",
     [](const Assets& a) { placeholder(a, "sOdd"); }},
    {"HeightNegative", "images/sOdd.json", R"({"width": 8, "height": -4})", "'height' is not",
     [](const Assets& a) { placeholder(a, "sOdd", 8); }},
    {"OriginAsText", "images/sOdd.json", kGoodImage + R"(, "origin": "centre"})", "'origin' is not 2 numbers",
     [](const Assets& a) { placeholder(a, "sOdd", 8); }},
    {"MaskWithAString", "images/sOdd.json", kGoodImage + R"(, "mask": [0, 0, "7", 7]})",
     "'mask' is not 4 numbers", [](const Assets& a) { placeholder(a, "sOdd", 8); }},
    {"MaskBeyondInt", "images/sOdd.json", kGoodImage + R"(, "mask": [0, 0, 1e300, 7]})",
     "'mask' is not 4 numbers", [](const Assets& a) { placeholder(a, "sOdd", 8); }},
    {"FrameMaskBeyondInt", "images/sOdd.json", kGoodImage + R"(, "masks": [[0, 0, 1e300, 7], null]})",
     "\"masks\" needs one [l, t, r, b] or null per frame",
     [](const Assets& a) { EXPECT_TRUE(a.info(a.findSprite("sOdd")).frameMasks.empty()); }},
    {"SpeedAsString", "images/sOdd.json", kGoodImage + R"(, "speed": "fast"})", "'speed' is not a number",
     [](const Assets& a) { placeholder(a, "sOdd", 8); }},
    {"ImageDescriptionIsAFolder", "images/sOdd.json", AssetFolder::kFolder, "is a folder",
     [](const Assets& a) { placeholder(a, "sOdd"); }},
    {"ImageDescriptionIsAnArray", "images/sOdd.json", "[1, 2]", "is not a JSON object",
     [](const Assets& a) { placeholder(a, "sOdd"); }},
    {"FontSizeAsString", "fonts/Font_Odd.json", R"({"file": "x.ttf", "size": "big"})",
     "'size' is not a whole number",
     [](const Assets& a) {
         ASSERT_NE(a.font("Font_Odd"), nullptr);
         // Only the bad member falls back, here to size 16; the file name beside it is kept.
         EXPECT_EQ(a.font("Font_Odd")->size, 16);
         EXPECT_NE(a.font("Font_Odd")->file.find("x.ttf"), std::string::npos);
     }},
    {"FontFileAsNumber", "fonts/Font_Odd.json", R"({"file": 12, "size": 20})", "the fallback font is used",
     [](const Assets& a) {
         ASSERT_NE(a.font("Font_Odd"), nullptr);
         // A font whose file is unusable is still registered, with an empty file.
         EXPECT_TRUE(a.font("Font_Odd")->file.empty());
     }},
    {"FontDescriptionIsAFolder", "fonts/Font_Odd.json", AssetFolder::kFolder, "is a folder",
     [](const Assets& a) { ASSERT_NE(a.font("Font_Odd"), nullptr); }},
    {"SoundSecondsAsString", "audio.json",
     R"({"S_Odd": {"file": "s.ogg", "seconds": "long", "music": false}})", "'seconds' is not a number",
     [](const Assets& a) {
         ASSERT_NE(a.sound("S_Odd"), nullptr);
         // A wrong length costs the sound its length, not its entry.
         EXPECT_EQ(a.sound("S_Odd")->seconds, 0);
     }},
    {"SoundMusicAsString", "audio.json", R"({"S_Odd": {"file": "s.ogg", "seconds": 2, "music": "yes"}})",
     "'music' is not true or false",
     [](const Assets& a) {
         ASSERT_NE(a.sound("S_Odd"), nullptr);
         EXPECT_FALSE(a.sound("S_Odd")->music);
         EXPECT_EQ(a.sound("S_Odd")->seconds, 2);
     }},
    {"SoundWithoutFile", "audio.json", R"({"S_Odd": {"seconds": 2}, "S_Fine": {"file": "f.ogg"}})",
     "'file' is not given",
     [](const Assets& a) {
         // A sound with no file is dropped altogether, and its neighbour in the same list must
         // survive that.
         EXPECT_EQ(a.sound("S_Odd"), nullptr);
         EXPECT_NE(a.sound("S_Fine"), nullptr);
     }},
    {"AudioListIsAFolder", "audio.json", AssetFolder::kFolder, "is a folder; no sounds",
     [](const Assets& a) { EXPECT_TRUE(a.allSounds().empty()); }},
};

// AssetFolder already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
struct OddAssetTest : AssetFolder, ::testing::WithParamInterface<OddAsset> {};

TEST_P(OddAssetTest, GetsADiagnosticAndASafeOutcome) {
    const OddAsset& c = GetParam();
    put("assets/" + c.file, c.text);
    put("assets/images/sOdd.png", "not read here");
    Assets assets;
    // The capture has to exist before load, since it collects what load reports.
    DiagCapture capture;
    assets.load(dir.string());
    std::string log = capture.log();
    // EXPECT rather than ASSERT, so a changed message does not hide what happened to the asset.
    EXPECT_NE(log.find(c.diagnostic), std::string::npos) << log;
    c.outcome(assets);
}

INSTANTIATE_TEST_SUITE_P(Cases, OddAssetTest, ::testing::ValuesIn(kOddAssets),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Input scripts ------------------------------------------------------------

struct OddScript {
    const char* name;
    std::string text;
    size_t events;            // when accepted
    const char* refusedWith;  // nullptr: accepted
};

const OddScript kOddScripts[] = {
    {"CrOnlyLineEndings", "1 press A\r5 release A\r7 mouse 3 4\r", 3, nullptr},
    {"CrLfLineEndings", "1 press A\r\n5 release A\r\n", 2, nullptr},
    {"MixedLineEndingsAndNoFinalBreak", "1 press A\n2 press B\r\n3 press C\r4 press D", 4, nullptr},
    {"BlankCrLines", "\r\r1 press A\r\r", 1, nullptr},
    {"MouseNan", "1 press A\r2 mouse nan 5\n", 0, "line 2: mouse x 'nan' is not a finite number"},
    {"MouseInf", "2 mouse 5 inf\n", 0, "line 1: mouse y 'inf' is not a finite number"},
    {"MouseBeyondDoubles", "2 mouse 1e999 5\n", 0, "mouse x '1e999' is not a finite number"},
    {"MouseMissingY", "2 mouse 5\n", 0, "mouse needs x and y"},
    {"FrameBeyondWholeNumbers", "99999999999999999999 press A\n", 0, "expected a frame number"},
};

struct OddScriptTest : ::testing::TestWithParam<OddScript> {};

TEST_P(OddScriptTest, IsReadOrRefusedWithTheLine) {
    const OddScript& c = GetParam();
    std::vector<ScriptEvent> events;
    std::string error;
    bool ok = parseInputScript(c.text, events, error);
    // Refused rows end here, so their event count is never compared.
    if (c.refusedWith) {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.refusedWith), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(events.size(), c.events);
}

INSTANTIATE_TEST_SUITE_P(Cases, OddScriptTest, ::testing::ValuesIn(kOddScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Runner: input and trace paths ----------------------------------------------

struct OddRunnerPaths : AssetFolder {
    std::string room = std::string(TEST_FIXTURES) + "/engine/trace_room.json";
    // Returns the exit code, or -1 when the arguments themselves are refused; log is then left as
    // it was. Capturing starts after parsing, so log holds only what the run reports.
    int run(std::vector<std::string> args, std::string& log) {
        RunnerOptions o;
        std::string error;
        if (!parseRunnerArgs(args, o, error)) return -1;
        DiagCapture capture;
        int code = runHeadless(o, RunnerHooks{});
        log = capture.log();
        return code;
    }
};

TEST_F(OddRunnerPaths, InputNamingAFolderExitsTwo) {
    std::string log;
    EXPECT_EQ(run({"--headless", "--room", room, "--frames", "2", "--input", dir.string()}, log), 2);
    EXPECT_NE(log.find("cannot read input script " + dir.string() + ": it is a folder"), std::string::npos)
        << log;
}

TEST_F(OddRunnerPaths, CrOnlyScriptDrivesEveryEvent) {
    put("cr.txt", "1 press D\r3 release D\r");
    std::string log;
    ASSERT_EQ(run({"--headless", "--room", room, "--frames", "5", "--input", (dir / "cr.txt").string(),
                   "--trace", (dir / "t.jsonl").string(), "--trace-kinds", "tJitter"},
                  log),
              0)
        << log;
    std::ifstream trace(dir / "t.jsonl");
    // Only the final line is kept, so the check reads the state at the end of the run. An empty
    // trace leaves last empty and fails the check.
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    EXPECT_NE(last.find("\"steps\":2.0"), std::string::npos) << last;  // D held on frames 1 and 2 only
}

TEST_F(OddRunnerPaths, TraceCutShortByAFullDiskFailsTheRun) {
    // The device opens normally and then fails writes for lack of space, so the error can only
    // surface while writing. It exists on Linux but not on every system.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    std::string log;
    // Exit 1 marks a run that failed on the way, unlike the 2 for an input script that cannot be
    // read.
    EXPECT_EQ(run({"--headless", "--room", room, "--frames", "200", "--trace", "/dev/full"}, log), 1);
    EXPECT_NE(log.find("writing the trace /dev/full failed"), std::string::npos) << log;
}

}  // namespace
