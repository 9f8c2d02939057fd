// Level folders: the folder name a typed title gets, the files the saving
// routine writes (byte for byte), what it refuses, and the level read back.
#include "game/editor/level_folder.h"

#include <fstream>
#include <sstream>

#include "engine/diagnostics.h"
#include "scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {
namespace fs = std::filesystem;

struct NameCase {
    const char* name;
    std::string title;
    std::optional<std::string> folder;  // nothing: refused
};

class LevelFolderNames : public testing::TestWithParam<NameCase> {};

TEST_P(LevelFolderNames, OrdinaryNamesStayEverythingElseIsEncodedOrRefused) {
    const NameCase& c = GetParam();
    std::string why;
    std::optional<std::string> folder = levelFolderName(c.title, &why);
    EXPECT_EQ(folder, c.folder) << why;
    if (!c.folder) {
        EXPECT_FALSE(why.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, LevelFolderNames,
    testing::Values(NameCase{"Ordinary", "My Level 2", "My Level 2"},
                    NameCase{"DashAndUnderscore", "lava-run_3", "lava-run_3"},
                    NameCase{"Dot", ".", "%2E"},
                    NameCase{"DotDot", "..", "%2E%2E"},
                    NameCase{"TrailingDot", "Level.", "Level%2E"},
                    NameCase{"TrailingSpace", "Level ", "Level%20"},
                    NameCase{"InnerSpaceKept", "a b", "a b"},
                    NameCase{"PercentItself", "100%", "100%25"},
                    NameCase{"Colon", "C:x", "C%3Ax"},
                    NameCase{"NonAscii", "\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
                    NameCase{"Climbing", "../../x", std::nullopt},
                    NameCase{"Absolute", "/abs/x", std::nullopt},
                    NameCase{"Backslash", "a\\b", std::nullopt},
                    NameCase{"ControlCharacter", "tab\there", std::nullopt},
                    NameCase{"Empty", "", std::nullopt},
                    NameCase{"LongestFolder", std::string(64, 'a'), std::string(64, 'a')},
                    NameCase{"FolderTooLong", std::string(65, 'a'), std::nullopt},
                    NameCase{"EncodedTooLong", std::string(22, '.'), std::nullopt},
                    NameCase{"TitleTooLong", std::string(129, 'a'), std::nullopt}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class LevelSaving : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
    }
    fs::path levels() const { return saveDir / "LevelEditor"; }
    bool save(const std::string& title) {
        globals(*game).LevelEditorSaveName = title;
        return Scr_LevelEditor_Saving(*game);
    }
    std::map<std::string, std::string> filesIn(const fs::path& folder) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = readText(entry.path());
        return files;
    }
};

std::string slots(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i) + "\nYWxnbw==\n";
    return text;
}

TEST_F(LevelSaving, WritesTheThreeSlotFilesAndTheLevelMap) {
    ASSERT_TRUE(save("First Level"));
    fs::path folder = levels() / "First Level";
    EXPECT_EQ(readText(folder / "Objects.txt"), slots(9));
    EXPECT_EQ(readText(folder / "Enemies.txt"), slots(10));
    EXPECT_EQ(readText(folder / "Escenario.txt"), slots(10));
    EXPECT_EQ(readText(folder / "Objects.txt").substr(0, 11), "0\nYWxnbw==\n");
    EXPECT_EQ(filesIn(folder).size(), 4u);

    RoomData room;
    std::string error;
    ASSERT_TRUE(loadRoomFile((folder / "level.tmj").string(), room, error)) << error;
    EXPECT_EQ(room.width, 1800);
    EXPECT_EQ(room.height, 800);
    EXPECT_TRUE(room.objects.empty());
    EXPECT_TRUE(room.warnings.empty());
    auto property = [&](const std::string& name) -> SettingValue {
        for (const Setting& s : room.properties)
            if (s.name == name) return s.value;
        return std::string("<none>");
    };
    EXPECT_EQ(property("title"), SettingValue(std::string("First Level")));
    EXPECT_EQ(property("level_key"), SettingValue(std::string("Custom_First Level")));
    EXPECT_EQ(property("brinkhop_level_format"), SettingValue(1LL));
}

TEST_F(LevelSaving, SavingTwiceGivesTheSameBytesAndLeavesOtherFilesAlone) {
    ASSERT_TRUE(save("Twice"));
    fs::path folder = levels() / "Twice";
    std::ofstream(folder / "notes.txt") << "mine";
    std::map<std::string, std::string> first = filesIn(folder);
    ASSERT_TRUE(save("Twice"));
    EXPECT_EQ(filesIn(folder), first);
    EXPECT_EQ(readText(folder / "notes.txt"), "mine");
}

TEST_F(LevelSaving, AnEncodedNameSavesInItsOwnFolderAndKeepsTheTitle) {
    ASSERT_TRUE(save("Lvl. 1 "));
    fs::path folder = levels() / "Lvl%2E 1%20";
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_NE(readText(folder / "level.tmj").find("\"Lvl. 1 \""), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(levels()), fs::directory_iterator()), 1);
}

struct SaveFailure {
    const char* name;
    std::function<void(const fs::path& levels, const fs::path& outside)> prepare;
    const char* named;  // the file or folder the diagnostic names
};

class LevelSavingFailures : public LevelSaving, public testing::WithParamInterface<SaveFailure> {};

TEST_P(LevelSavingFailures, ReportAndTouchNothing) {
    TempFolder outside("brinkhop-outside");
    fs::path out = outside.path();
    GetParam().prepare(levels(), out);
    DiagCapture diagnostics;
    EXPECT_FALSE(save("Broken"));
    EXPECT_TRUE(diagnostics.saw(GetParam().named)) << diagnostics.log();
    EXPECT_NE(editorLevel(*game).saveProblem, "");
    EXPECT_TRUE(fs::is_empty(out)) << "nothing written through a link";
    EXPECT_FALSE(fs::exists(levels() / "Broken" / "Enemies.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSavingFailures,
    testing::Values(
        SaveFailure{"EditorFolderIsAFile",
                    [](const fs::path& levels, const fs::path&) { std::ofstream(levels.string()) << "x"; },
                    "LevelEditor is a file"},
        SaveFailure{"LevelFolderIsAFile",
                    [](const fs::path& levels, const fs::path&) {
                        fs::create_directories(levels);
                        std::ofstream((levels / "Broken").string()) << "x";
                    },
                    "Broken is a file"},
        SaveFailure{"LevelFolderLinksOut",
                    [](const fs::path& levels, const fs::path& out) {
                        fs::create_directories(levels);
                        fs::create_directory_symlink(out, levels / "Broken");
                    },
                    "Broken is a symlink"},
        SaveFailure{"ASlotFileLinksOut",
                    [](const fs::path& levels, const fs::path& out) {
                        fs::create_directories(levels / "Broken");
                        fs::create_symlink(out / "stolen.txt", levels / "Broken" / "Objects.txt");
                    },
                    "Objects.txt is a symlink"},
        SaveFailure{"ASlotFileIsAFolder",
                    [](const fs::path& levels, const fs::path&) {
                        fs::create_directories(levels / "Broken" / "Objects.txt");
                    },
                    "Objects.txt is not a file"}),
    [](const testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

TEST_F(LevelSaving, ANameThatCannotBeAFolderIsNotSaved) {
    DiagCapture diagnostics;
    EXPECT_FALSE(save("../../escape"));
    EXPECT_TRUE(diagnostics.saw("cannot name a folder")) << diagnostics.log();
    EXPECT_FALSE(fs::exists(levels()));
}

TEST_F(LevelSaving, AnExistingLevelIsOpenedAndSavedBackAsItWas) {
    EditorLevel& level = editorLevel(*game);
    ASSERT_TRUE(openEditorLevel(*game, "Pieces"));
    level.pieces.push_back(placed("Obj_Coin", 100, 200, {{"depth", 2LL}, {"Mode", std::string("Move")}}));
    level.pieces.back().rotation = 90;
    level.pieces.push_back(placed("Obj_Sierra", 300.5, 400, {{"Speed", 7.1}, {"mirror", true}}));
    ASSERT_TRUE(save("Pieces"));
    std::string first = readText(levels() / "Pieces" / "level.tmj");

    level = EditorLevel{};
    ASSERT_TRUE(openEditorLevel(*game, "Pieces"));
    ASSERT_EQ(level.pieces.size(), 2u);
    EXPECT_EQ(level.pieces[0].kind, "Obj_Coin");
    EXPECT_EQ(level.pieces[0].rotation, 90);
    EXPECT_EQ(level.pieces[1].x, 300.5);
    ASSERT_EQ(level.pieces[1].settings.size(), 2u);
    EXPECT_EQ(level.pieces[1].settings[0].value, SettingValue(7.1));
    EXPECT_EQ(level.pieces[1].settings[1].value, SettingValue(true));
    ASSERT_TRUE(save("Pieces"));
    EXPECT_EQ(readText(levels() / "Pieces" / "level.tmj"), first);
}

// The workshop item a level was published as travels with its level.tmj, as
// digits (a 64-bit id); anything else there is reported and forgotten.
TEST_F(LevelSaving, TheWorkshopItemIsKeptWithTheLevel) {
    EditorLevel& level = editorLevel(*game);
    ASSERT_TRUE(openEditorLevel(*game, "Published"));
    level.workshopItem = 76561198000000123ull;
    ASSERT_TRUE(save("Published"));
    level = EditorLevel{};
    ASSERT_TRUE(openEditorLevel(*game, "Published"));
    EXPECT_EQ(level.workshopItem, 76561198000000123ull);

    const std::pair<const char*, const char*> broken[] = {
        {R"({"name":"workshop_item","type":"string","value":"12x"})", "text that is not a number"},
        {R"({"name":"workshop_item","type":"int","value":12})", "a number, not digits"},
        {R"({"name":"workshop_item","type":"string","value":"99999999999999999999999"})", "beyond 64 bits"},
    };
    for (const auto& [property, what] : broken) {
        std::ofstream(levels() / "Published" / "level.tmj")
            << R"({"type":"map","width":90,"height":40,"tilewidth":20,"tileheight":20,"layers":[],"properties":[)"
            << property << "]}";
        DiagCapture diagnostics;
        level = EditorLevel{};
        openEditorLevel(*game, "Published");
        EXPECT_EQ(level.workshopItem, 0u) << what;
        EXPECT_TRUE(diagnostics.saw("workshop_item")) << what;
    }
}

TEST_F(LevelSaving, ALevelMapBeyondTheLimitsIsNotOpened) {
    fs::create_directories(levels() / "Huge");
    std::ofstream(levels() / "Huge" / "level.tmj")
        << R"({"type":"map","width":99999,"height":10,"tilewidth":20,"tileheight":20,"layers":[]})";
    DiagCapture diagnostics;
    EXPECT_FALSE(openEditorLevel(*game, "Huge"));
    EXPECT_TRUE(diagnostics.saw("level.tmj")) << diagnostics.log();
    EXPECT_EQ(editorLevel(*game).width, 1800);
    EXPECT_TRUE(editorLevel(*game).pieces.empty());
    std::string before = readText(levels() / "Huge" / "level.tmj");
    diagnostics.clear();
    EXPECT_FALSE(save("Huge"));
    EXPECT_TRUE(diagnostics.saw("not saved over")) << diagnostics.log();
    EXPECT_EQ(readText(levels() / "Huge" / "level.tmj"), before);
    EXPECT_FALSE(fs::exists(levels() / "Huge" / "Objects.txt"));
}

TEST_F(LevelSaving, TheSavedLevelPlaysAsARoom) {
    EditorLevel& level = editorLevel(*game);
    ASSERT_TRUE(openEditorLevel(*game, "Playable"));
    level.pieces.push_back(placed("oBlock", 0, 760));
    level.pieces.back().width = 1800;
    level.pieces.back().height = 40;
    ASSERT_TRUE(save("Playable"));
    RoomData played;
    std::string error;
    ASSERT_TRUE(loadRoomFile((levels() / "Playable" / "level.tmj").string(), played, error)) << error;
    played.name = "Room_Playable";
    ASSERT_TRUE(world.enter(played, error)) << error;
    step(30);
    EXPECT_EQ(game->room().width, 1800);
    EXPECT_EQ(game->all(kindNamed("oBlock")).size(), 1u);
}

}  // namespace
}  // namespace bh
