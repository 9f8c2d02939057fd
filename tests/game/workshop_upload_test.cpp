// Publishing a level from the edit room's upload button to the local Steam
// stand-in: what lands in the stand-in's item, whether the item's page opens,
// and what the edit room says when a step fails.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "game/base/build_settings.h"
#include "game/base/steam_client.h"
#include "game/editor/Obj_LEC_QuickBar_UploadLevel.h"
#include "game/editor/level_folder.h"
#include "engine/diagnostics.h"
#include "menu_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kEditRoom = "Room_LevelEditor_EditRoom";
constexpr const char* kLevel = "Hop Along";
constexpr const char* kPage = "https://steamcommunity.com/sharedfiles/filedetails/?id=";

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes "pictures" of the screen as a real PNG (the headless backend draws
// nothing of its own); `works` false: no picture can be made.
class PictureDraw : public RecordingDraw {
public:
    bool screenshot(const std::string& path) override {
        if (!works) return false;
        std::ofstream(path, std::ios::binary) << picture;
        ++taken;
        return true;
    }
    bool works = true;
    int taken = 0;
    std::string picture = fileBytes(std::string(BRINKHOP_DATA_DIR) + "/assets/images/Spr_LevelEditor_ImgPreview.png");
};

class UploadTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        world.useBackends(&pictures);
        pictures.recording = true;
        makeGame();
        useSteamClient(*game, std::make_unique<LocalSteamClient>(steamDir().string(), steamAnswerSink(*game)));
        Game* g = game.get();
        game->addFramePump([g] { pumpSteam(*g); });
        BuildSettings settings;
        useBuildSettings(*game, settings);
    }
    fs::path steamDir() const { return saveDir / "steam"; }
    fs::path itemDir(std::uint64_t item) const { return steamDir() / "workshop" / std::to_string(item); }
    json item(std::uint64_t id) const { return json::parse(fileBytes(itemDir(id) / "item.json"), nullptr, false); }
    int itemCount() const {
        int n = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(steamDir() / "workshop", ec)) n += entry.is_directory();
        return n;
    }

    // Names the level and enters the edit room, as the OK button does.
    void editLevel() {
        globals(*game).LevelEditorSaveName = kLevel;
        openEditorLevel(*game, kLevel);
        enter(kEditRoom);
        step();
        button = game->first<Obj_LEC_QuickBar_UploadLevel>();
        ASSERT_TRUE(button);
    }
    // Releases the mouse over the upload button; returns the frame of the release.
    long long release() {
        clickAt(button->x, button->y);
        return game->frameNumber() - 1;
    }
    // Steps until the page opens or `frames` pass; the frames from `since` to the opening, or -1.
    long long framesUntilPage(long long since, int frames = 120) {
        for (int i = 0; i < frames && system.openedUrls.empty(); ++i) step();
        return system.openedUrls.empty() ? -1 : game->frameNumber() - since;
    }

    PictureDraw pictures;
    Obj_LEC_QuickBar_UploadLevel* button = nullptr;
};

struct UploadCase {
    const char* name;
    // What goes wrong, before the release, in the save folder or the pictures.
    std::function<void(const fs::path& saveDir, PictureDraw& pictures)> before;
    int items;                                // items in the stand-in afterwards
    int revision;                             // of item 1 (0: no item)
    bool pageOpens;
    const char* status;  // the text beside the button, at its start
};

class UploadCaseTest : public UploadTest, public testing::WithParamInterface<UploadCase> {};

TEST_P(UploadCaseTest, TheItemThePageAndTheText) {
    const UploadCase& c = GetParam();
    editLevel();
    c.before(saveDir, pictures);
    const long long released = release();
    const long long opened = framesUntilPage(released);
    EXPECT_EQ(c.pageOpens, opened >= 0);
    if (c.pageOpens) {
        EXPECT_GE(opened, Obj_LEC_QuickBar_UploadLevel::kPageDelay) << "the page opened too early";
        EXPECT_EQ(system.openedUrls, std::vector<std::string>{kPage + std::string("1")});
    }
    EXPECT_EQ(button->Status.rfind(c.status, 0), 0u) << button->Status;
    EXPECT_EQ(itemCount(), c.items);
    if (c.revision == 0) return;

    const json published = item(1);
    EXPECT_EQ(published["revision"], c.revision);
    if (!c.pageOpens) return;
    EXPECT_EQ(published["title"], kLevel);
    EXPECT_EQ(published["description"], "testing workshop...");
    EXPECT_EQ(published["visibility"], 0);
    EXPECT_EQ(published["tags"], json::array({"Test", "New"}));
    EXPECT_EQ(published["change_note"], "Version 1.2");
    EXPECT_EQ(fileBytes(itemDir(1) / published["preview"].get<std::string>()), pictures.picture);
    const fs::path level = saveDir / "LevelEditor" / kLevel;
    for (const char* file : {"Objects.txt", "Enemies.txt", "Escenario.txt", "level.tmj"})
        EXPECT_EQ(fileBytes(itemDir(1) / "content" / file), fileBytes(level / file)) << file;
    EXPECT_EQ(globals(*game).Publish_ID, 1u);
    EXPECT_EQ(editorLevel(*game).workshopItem, 1u);
}

void nothingWrong(const fs::path&, PictureDraw&) {}

INSTANTIATE_TEST_SUITE_P(
    Uploads, UploadCaseTest,
    testing::Values(
        UploadCase{"FirstUpload", nothingWrong, 1, 1, true, "Uploaded"},
        UploadCase{"SaveFailed",
                   [](const fs::path& saveDir, PictureDraw&) {
                       fs::remove_all(saveDir / "LevelEditor");
                       std::ofstream((saveDir / "LevelEditor").string()) << "a file where the folder goes";
                   },
                   0, 0, false, "The level could not be saved"},
        UploadCase{"CreateFailed",
                   [](const fs::path& saveDir, PictureDraw&) {
                       fs::create_directories(saveDir / "steam");
                       std::ofstream((saveDir / "steam" / "workshop").string()) << "no room for items";
                   },
                   0, 0, false, "Steam made no workshop item"},
        UploadCase{"UpdateFailed",  // the level folder holds what the workshop refuses
                   [](const fs::path& saveDir, PictureDraw&) {
                       fs::create_directories(saveDir / "LevelEditor" / kLevel);
                       fs::create_directory_symlink("/", saveDir / "LevelEditor" / kLevel / "everything");
                   },
                   1, 0, false, "The upload failed (Steam result 2)"},
        UploadCase{"NoPictureOfTheScreen", [](const fs::path&, PictureDraw& pictures) { pictures.works = false; }, 0, 0, false,
                   "No picture of the screen"}));

TEST_F(UploadTest, ASecondUploadOfTheLevelUpdatesItsItemEvenInALaterVisit) {
    editLevel();
    release();
    ASSERT_GT(framesUntilPage(0), 0);
    EXPECT_NE(fileBytes(saveDir / "LevelEditor" / kLevel / "level.tmj").find("\"workshop_item\""), std::string::npos);

    // A later run: the level is opened from its folder, its item with it.
    system.openedUrls.clear();
    globals(*game).Publish_ID = 0;
    editorLevel(*game) = EditorLevel{};
    editLevel();
    EXPECT_EQ(editorLevel(*game).workshopItem, 1u);
    for (int visit = 0; visit < 3; ++visit) {  // visits alone make nothing
        game->gotoRoom(kEditRoom);
        step();
    }
    ASSERT_EQ(game->all<Obj_LEC_QuickBar_UploadLevel>().size(), 1u);
    button = game->first<Obj_LEC_QuickBar_UploadLevel>();
    release();
    ASSERT_GT(framesUntilPage(0), 0);
    EXPECT_EQ(system.openedUrls, std::vector<std::string>{kPage + std::string("1")});
    EXPECT_EQ(itemCount(), 1);
    EXPECT_EQ(item(1)["revision"], 2);
    EXPECT_EQ(globals(*game).Publish_ID, 0u) << "set only when an item is created";
}

TEST_F(UploadTest, AReleaseWhileUploadingUploadsNothingMore) {
    editLevel();
    release();  // the picture is taken; the item is being created
    release();
    EXPECT_EQ(button->Status, "Still uploading: wait for it to finish");
    ASSERT_GT(framesUntilPage(0), 0);
    EXPECT_EQ(itemCount(), 1);
    EXPECT_EQ(item(1)["revision"], 1);
    EXPECT_EQ(pictures.taken, 1);
}

TEST_F(UploadTest, AnswersNobodyAskedForChangeNothing) {
    editLevel();
    for (const char* type : {"ugc_create_item", "ugc_item_update"}) {
        game->postAsync(AsyncEvent{AsyncEvent::Type::Steam,
                                   std::make_shared<const json>(json{{"id", 77}, {"event_type", type}, {"result", 1},
                                                                     {"published_file_id", 5}})});
        step();
    }
    game->postAsync(AsyncEvent{AsyncEvent::Type::Steam, std::make_shared<const json>(json::array({1, 2}))});
    step(60);
    EXPECT_EQ(globals(*game).Publish_ID, 0u);
    EXPECT_TRUE(system.openedUrls.empty());
    EXPECT_EQ(button->stage(), Obj_LEC_QuickBar_UploadLevel::Stage::Idle);
}

TEST_F(UploadTest, WithoutSteamNothingIsUploaded) {
    useSteamClient(*game, nullptr);
    editLevel();
    release();
    step(60);
    EXPECT_EQ(button->Status, "Steam is not running: nothing was uploaded");
    EXPECT_TRUE(system.openedUrls.empty());
}

// The workshop's settings: the site whose item pages open, the testers' items.
struct WorkshopSettingCase {
    const char* name;
    const char* contents;
    const char* site;
    std::uint64_t uploadTester, downloadTester;
    const char* page;        // of item 76561198000000001
    const char* diagnostic;  // "" : none
};

class WorkshopSettingTest : public MenuTest, public testing::WithParamInterface<WorkshopSettingCase> {};

TEST_P(WorkshopSettingTest, AreCheckedAndMakeThePage) {
    const WorkshopSettingCase& c = GetParam();
    const fs::path file = saveDir / "settings.json";
    std::ofstream(file) << c.contents;
    DiagCapture capture;
    const BuildSettings s = readBuildSettings(file.string());
    EXPECT_EQ(s.workshopSite, c.site);
    EXPECT_EQ(s.workshopUploadTesterItem, c.uploadTester);
    EXPECT_EQ(s.workshopDownloadTesterItem, c.downloadTester);
    EXPECT_EQ(workshopItemPage(s, 76561198000000001ull), c.page);
    if (*c.diagnostic) EXPECT_NE(capture.log().find(c.diagnostic), std::string::npos) << capture.log();
    else EXPECT_EQ(capture.log(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, WorkshopSettingTest,
    testing::Values(
        WorkshopSettingCase{"Defaults", "{}", "https://steamcommunity.com", 0, 0,
                            "https://steamcommunity.com/sharedfiles/filedetails/?id=76561198000000001", ""},
        WorkshopSettingCase{"ALocalSiteAndWholeIds",
                            R"({"workshop_site": "http://127.0.0.1:8080", "workshop_upload_tester_item": "76561198000000001",
                                "workshop_download_tester_item": 42})",
                            "http://127.0.0.1:8080", 76561198000000001ull, 42,
                            "http://127.0.0.1:8080/sharedfiles/filedetails/?id=76561198000000001", ""},
        WorkshopSettingCase{"NoSiteOpensNothing", R"({"workshop_site": ""})", "", 0, 0, "", ""},
        WorkshopSettingCase{"ASiteWithAPathKeepsTheDefault", R"({"workshop_site": "https://evil.example/x?"})",
                            "https://steamcommunity.com", 0, 0,
                            "https://steamcommunity.com/sharedfiles/filedetails/?id=76561198000000001",
                            "not the scheme and host"},
        WorkshopSettingCase{"AnIdThatIsNotDigits", R"({"workshop_upload_tester_item": "12ab"})",
                            "https://steamcommunity.com", 0, 0,
                            "https://steamcommunity.com/sharedfiles/filedetails/?id=76561198000000001", "decimal digits"},
        WorkshopSettingCase{"ANegativeId", R"({"workshop_download_tester_item": -3})", "https://steamcommunity.com", 0, 0,
                            "https://steamcommunity.com/sharedfiles/filedetails/?id=76561198000000001", "decimal digits"},
        WorkshopSettingCase{"AnIdBeyond64Bits", R"({"workshop_download_tester_item": "99999999999999999999"})",
                            "https://steamcommunity.com", 0, 0,
                            "https://steamcommunity.com/sharedfiles/filedetails/?id=76561198000000001",
                            "decimal digits"}));

}  // namespace
}  // namespace bh
