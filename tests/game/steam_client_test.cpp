#include "game/base/steam_client.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ini_store.h"
#include "engine/types.h"
#include "game/base/save_file.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class LocalSteamTest : public ::testing::Test {
protected:
    void SetUp() override { saves.setFolder(dir_.string()); }
    fs::path steamDir() const { return dir_ / "steam"; }
    SaveFile saves;  // in dir_
    std::unique_ptr<LocalSteamClient> makeClient() {
        return std::make_unique<LocalSteamClient>(steamDir().string(),
                                                  [this](const json& answer) { answers_.push_back(answer); });
    }
    // The one answer to `request`, after a frame's pump.
    json answerTo(LocalSteamClient& steam, SteamRequestId request) {
        steam.pump();
        json found;
        int count = 0;
        for (const json& answer : answers_)
            if (answer.value("id", SteamRequestId(0)) == request) {
                found = answer;
                ++count;
            }
        EXPECT_EQ(count, 1) << "answers to request " << request;
        return found;
    }

    TempFolder folder_{"brinkhop-steam"};
    const fs::path dir_ = folder_.path();
    std::vector<json> answers_;
};

// ---------------------------------------------------------------- cloud copy

TEST_F(LocalSteamTest, CloudCopyWritesTheSaveFile) {
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    auto steam = makeClient();
    Scr_Steam_Cloud_Save(saves, *steam);
    EXPECT_EQ(readFile(steamDir() / "cloud" / "Brinkhop.qov"), readFile(dir_ / "Brinkhop.qov"));
    EXPECT_TRUE(steam->filePersisted("Brinkhop.qov"));
    EXPECT_EQ(json::parse(readFile(steamDir() / "cloud_shared.json")), json::array({"Brinkhop.qov"}));
}

struct SkipCase {
    const char* name;
    const char* settings;  // settings.json, or nullptr
    bool saveTxtInCloud;
};

class CloudCopySkipped : public LocalSteamTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(CloudCopySkipped, LeavesTheCloudAlone) {
    if (GetParam().settings) writeFile(steamDir() / "settings.json", GetParam().settings);
    if (GetParam().saveTxtInCloud) writeFile(steamDir() / "cloud" / "Save.txt", "older save");
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    auto steam = makeClient();
    Scr_Steam_Cloud_Save(saves, *steam);
    EXPECT_FALSE(fs::exists(steamDir() / "cloud" / "Brinkhop.qov"));
    EXPECT_FALSE(fs::exists(steamDir() / "cloud_shared.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudCopySkipped,
    ::testing::Values(SkipCase{"save_txt_present", nullptr, true},
                      SkipCase{"off_for_app", R"({"cloud_enabled_for_app": false})", false},
                      SkipCase{"off_for_account", R"({"cloud_enabled_for_account": false})", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the cloud calls of the copy, to check their order and count.
class RecordingSteam : public NoSteamClient {
public:
    bool isCloudEnabledForApp() override { return log("app enabled"), true; }
    bool isCloudEnabledForAccount() override { return log("account enabled"), true; }
    bool filePersisted(const std::string& name) override { return log("persisted " + name), false; }
    bool fileShare(const std::string& name) override { return log("share " + name), true; }
    bool fileWrite(const std::string& name, const std::string& local) override {
        return log("write " + name + " from " + local), true;
    }
    std::vector<std::string> calls;

private:
    void log(const std::string& call) { calls.push_back(call); }
};

TEST_F(LocalSteamTest, CloudCopySharesThenWritesOnce) {
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    RecordingSteam steam;
    Scr_Steam_Cloud_Save(saves, steam);
    EXPECT_EQ(steam.calls,
              (std::vector<std::string>{"app enabled", "account enabled", "persisted Save.txt",
                                        "share Brinkhop.qov", "write Brinkhop.qov from " + saves.path()}));
}

// ---------------------------------------------------------------- workshop

TEST_F(LocalSteamTest, WorkshopItemGoesFromPublishingToDownload) {
    auto steam = makeClient();
    ASSERT_TRUE(steam->isInitialised());
    const std::uint32_t app = steam->appId();

    // Two visits to the edit room create two items; answers come only on pump.
    const SteamRequestId first = steam->createItem(app, 0);
    const SteamRequestId second = steam->createItem(app, 0);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_TRUE(answers_.empty()) << "answered inside the call";
    const json created = answerTo(*steam, second);
    EXPECT_EQ(created["event_type"], "ugc_create_item");
    EXPECT_EQ(created["result"], 1);
    const SteamItemId item = created["published_file_id"];
    EXPECT_GT(item, answerTo(*steam, first)["published_file_id"].get<SteamItemId>());

    // Upload a level: preview image and content folder.
    const fs::path level = dir_ / "LevelEditor" / "MyLevel";
    writeFile(level / "objects.txt", "oBlock 32 32\n");
    writeFile(level / "info.txt", "MyLevel\n");
    writeFile(dir_ / "WorkshopTemp" / "PreviewImg.png", "PNG bytes");
    const SteamHandle update = steam->startItemUpdate(app, item);
    ASSERT_NE(update, 0u);
    EXPECT_TRUE(steam->setItemTitle(update, "MyLevel"));
    EXPECT_TRUE(steam->setItemDescription(update, "testing workshop..."));
    EXPECT_TRUE(steam->setItemVisibility(update, 0));
    EXPECT_TRUE(steam->setItemTags(update, {"Test", "New"}));
    EXPECT_TRUE(steam->setItemPreview(update, (dir_ / "WorkshopTemp" / "PreviewImg.png").string()));
    EXPECT_TRUE(steam->setItemContent(update, level.string()));
    const SteamRequestId submit = steam->submitItemUpdate(update, "Version 1.2");
    EXPECT_GT(submit, second);
    json progress = json::object();
    ASSERT_TRUE(steam->itemUpdateProgress(update, progress));
    for (const char* key : {"status_code", "status_string", "bytes_processed", "bytes_total"})
        EXPECT_TRUE(progress.contains(key)) << key;
    EXPECT_EQ(progress["bytes_total"], 13 + 8);
    EXPECT_EQ(answerTo(*steam, submit)["result"], 1);
    EXPECT_FALSE(steam->setItemTitle(update, "late")) << "a submitted update takes no more changes";

    // Browse: only the published item is listed.
    const SteamRequestId query = steam->sendQuery(steam->createQueryAllItems(3, 0, 1));
    const json listed = answerTo(*steam, query);
    EXPECT_EQ(listed["event_type"], "ugc_query");
    ASSERT_EQ(listed["num_results"], 1);
    const json& entry = listed["results_list"][0];
    EXPECT_EQ(entry["published_file_id"], item);
    EXPECT_EQ(entry["title"], "MyLevel");
    EXPECT_EQ(entry["steam_id_owner"], steam->userId());
    EXPECT_EQ(entry["score"], 0.0);

    const fs::path dest = dir_ / "WorkshopTemp" / ("PreviewImg_" + std::to_string(item) + ".png");
    const json downloaded = answerTo(*steam, steam->download(entry["handle_preview_file"], dest.string()));
    EXPECT_EQ(downloaded["event_type"], "ugc_download");
    EXPECT_EQ(downloaded["dest_filename"], dest.string());
    EXPECT_EQ(readFile(dest), "PNG bytes");

    const json name = answerTo(*steam, steam->requestUserPersonaName(entry["steam_id_owner"]));
    EXPECT_EQ(name["event_type"], "user_persona_name");
    EXPECT_EQ(name["persona_name"], steam->personaName());
    EXPECT_EQ(name["steamid"], steam->userId());

    // Subscribe, inspect, unsubscribe.
    EXPECT_EQ(answerTo(*steam, steam->subscribeItem(item))["result"], 1);
    std::vector<SteamItemId> subscribed;
    EXPECT_TRUE(steam->subscribedItems(subscribed));
    EXPECT_EQ(subscribed, std::vector<SteamItemId>{item});
    EXPECT_EQ(steam->numSubscribedItems(), 1);

    const json details = answerTo(*steam, steam->requestItemDetails(item, 30));
    EXPECT_EQ(details["result"], 1);
    EXPECT_EQ(details["title"], "MyLevel");
    EXPECT_EQ(details["description"], "testing workshop...");
    EXPECT_EQ(details["tags"], json::array({"Test", "New"}));
    EXPECT_EQ(details["published_file_id"], item);
    EXPECT_EQ(details["account_id_owner"], steam->userId() & 0xffffffffu);

    json install = json::object();
    ASSERT_TRUE(steam->itemInstallInfo(item, install));
    EXPECT_EQ(install["size_on_disk"], 13 + 8);
    EXPECT_EQ(readFile(fs::path(install["folder"].get<std::string>()) / "objects.txt"), "oBlock 32 32\n");
    json info = json::object();
    ASSERT_TRUE(steam->itemUpdateInfo(item, info));
    EXPECT_EQ(info["needs_update"], false);
    EXPECT_EQ(info["bytes_downloaded"], info["bytes_total"]);

    EXPECT_EQ(answerTo(*steam, steam->unsubscribeItem(item))["result"], 1);
    EXPECT_EQ(steam->numSubscribedItems(), 0);
    json after = json::object();
    EXPECT_FALSE(steam->itemInstallInfo(item, after));
    EXPECT_TRUE(after.empty());

    // Everything lives in the folder: a new run sees the published item.
    answers_.clear();  // the next run numbers its requests from 1 again
    auto nextRun = makeClient();
    const json again = answerTo(*nextRun, nextRun->sendQuery(nextRun->createQueryAllItems(3, 0, 1)));
    ASSERT_EQ(again["num_results"], 1);
    EXPECT_EQ(again["results_list"][0]["title"], "MyLevel");
}

TEST_F(LocalSteamTest, AnswersToUnknownThingsSayNotFound) {
    auto steam = makeClient();
    EXPECT_EQ(steam->startItemUpdate(steam->appId(), 999), 0u);
    EXPECT_EQ(answerTo(*steam, steam->requestItemDetails(999, 30))["result"], 9);
    const json download = answerTo(*steam, steam->download(999, (dir_ / "x.png").string()));
    EXPECT_EQ(download["result"], 9);
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    EXPECT_EQ(answerTo(*steam, steam->subscribeItem(999))["result"], 9);
    EXPECT_EQ(answerTo(*steam, steam->createItem(steam->appId() + 1, 0))["result"], 8);
    EXPECT_EQ(steam->sendQuery(12345), 0) << "unknown query handle";
}

TEST_F(LocalSteamTest, AnswersQueuedWhileDeliveringWaitForTheNextPump) {
    SteamRequestId inner = 0;
    LocalSteamClient* self = nullptr;
    LocalSteamClient chained(steamDir().string(), [&](const json& answer) {
        answers_.push_back(answer);
        if (!inner) inner = self->requestUserPersonaName(1);
    });
    self = &chained;
    chained.requestUserPersonaName(2);
    chained.pump();
    EXPECT_EQ(answers_.size(), 1u);
    chained.pump();
    ASSERT_EQ(answers_.size(), 2u);
    EXPECT_EQ(answers_[1]["id"], inner);
    EXPECT_EQ(answers_[1]["persona_name"], "[unknown]");
}

// ---------------------------------------------------------------- achievements, screenshots, names

TEST_F(LocalSteamTest, AchievementsStayUnlockedAcrossRuns) {
    auto steam = makeClient();
    EXPECT_FALSE(steam->getAchievement("MINI_HOPPING_MAN"));
    EXPECT_TRUE(steam->setAchievement("MINI_HOPPING_MAN"));
    EXPECT_TRUE(steam->getAchievement("MINI_HOPPING_MAN"));
    EXPECT_FALSE(steam->getAchievement("HOPPING_MAN"));
    EXPECT_TRUE(makeClient()->getAchievement("MINI_HOPPING_MAN"));
}

TEST_F(LocalSteamTest, DamagedAchievementFileIsKeptAside) {
    writeFile(steamDir() / "achievements.json", "{not json");
    auto steam = makeClient();
    EXPECT_FALSE(steam->getAchievement("HOPPING_MAN"));
    EXPECT_TRUE(steam->setAchievement("HOPPING_MAN"));
    EXPECT_EQ(readFile(steamDir() / "achievements.json.bad"), "{not json");
}

TEST_F(LocalSteamTest, ScreenshotKeyIsReportedOnceAndTheImageIsKept) {
    auto steam = makeClient();
    EXPECT_FALSE(steam->isScreenshotRequested());
    steam->requestScreenshot();
    EXPECT_TRUE(steam->isScreenshotRequested());
    EXPECT_FALSE(steam->isScreenshotRequested());

    writeFile(dir_ / "Brinkhop_Steam_Screenshot.png", "image");
    EXPECT_TRUE(steam->sendScreenshot((dir_ / "Brinkhop_Steam_Screenshot.png").string(), kScreenWidth,
                                      kScreenHeight));
    EXPECT_TRUE(steam->sendScreenshot((dir_ / "Brinkhop_Steam_Screenshot.png").string(), kScreenWidth,
                                      kScreenHeight));
    EXPECT_EQ(readFile(steamDir() / "screenshots" / "screenshot_0001_1280x720.png"), "image");
    EXPECT_TRUE(fs::exists(steamDir() / "screenshots" / "screenshot_0002_1280x720.png"));
    EXPECT_FALSE(steam->sendScreenshot((dir_ / "missing.png").string(), kScreenWidth, kScreenHeight));
}

TEST_F(LocalSteamTest, PersonaNameComesFromSettingsElseTheUser) {
    const char* user = std::getenv("USER");
    const std::string savedUser = user ? user : "";
    ::setenv("USER", "hopper", 1);
    EXPECT_EQ(makeClient()->personaName(), "hopper");
    writeFile(steamDir() / "settings.json", R"({"persona_name": "Brinky", "steam_id": 42})");
    auto named = makeClient();
    EXPECT_EQ(named->personaName(), "Brinky");
    EXPECT_EQ(named->userId(), 42u);
    writeFile(steamDir() / "settings.json", R"([1, 2])");
    EXPECT_EQ(makeClient()->personaName(), "hopper") << "bad settings fall back to defaults";
    if (user) ::setenv("USER", savedUser.c_str(), 1);
    else ::unsetenv("USER");
}

// ---------------------------------------------------------------- no Steam

TEST(NoSteam, AnswersNotInitialisedAndNothingElse) {
    std::vector<json> answers;
    auto steam = makeSteamClient("off", "/nonexistent", [&](const json& a) { answers.push_back(a); });
    EXPECT_FALSE(steam->isInitialised());
    EXPECT_FALSE(steam->isCloudEnabledForApp());
    EXPECT_FALSE(steam->getAchievement("HOPPING_MAN"));
    EXPECT_FALSE(steam->setAchievement("HOPPING_MAN"));
    steam->requestScreenshot();
    EXPECT_FALSE(steam->isScreenshotRequested());
    EXPECT_EQ(steam->appId(), 0u);
    EXPECT_EQ(steam->createItem(480, 0), 0);
    EXPECT_EQ(steam->sendQuery(steam->createQueryAllItems(3, 0, 1)), 0);
    std::vector<SteamItemId> items;
    EXPECT_FALSE(steam->subscribedItems(items));
    json info = json::object();
    EXPECT_FALSE(steam->itemInstallInfo(1, info));
    steam->pump();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(info.empty());
}

TEST(SteamFactory, ChoosesByTheSetting) {
    const TempFolder folder("brinkhop-steam-factory");
    const fs::path dir = folder.path();
    EXPECT_TRUE(makeSteamClient("local", (dir / "steam").string(), nullptr)->isInitialised());
    EXPECT_TRUE(makeSteamClient("", (dir / "steam").string(), nullptr)->isInitialised());
    EXPECT_FALSE(makeSteamClient("off", (dir / "steam").string(), nullptr)->isInitialised());
    EXPECT_FALSE(makeSteamClient("steam", (dir / "steam").string(), nullptr)->isInitialised());
}

}  // namespace
}  // namespace bh
