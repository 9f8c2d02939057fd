#include "game/base/steam_client.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <chrono>
#include <thread>

#include "engine/diagnostics.h"
#include "engine/ini_store.h"
#include "engine/types.h"
#include "game/base/save_file.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps the bytes exact for comparison. A file that can't be opened reads as an empty
// string, so equal results alone do not show that a file exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates the parent folders first, because an output stream can't. The stream closes on return,
// so the bytes are on disk before the client looks for them.
void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class LocalSteamTest : public ::testing::Test {
protected:
    // The save goes straight into the temporary folder while the client gets a subfolder, so the
    // save and its cloud copy have different paths.
    void SetUp() override { saves.setFolder(dir_.string()); }
    fs::path steamDir() const { return dir_ / "steam"; }
    SaveFile saves;  // in dir_
    // The callback captures the fixture, so every client a test makes appends to the same list of
    // answers, and none may outlive the fixture.
    std::unique_ptr<LocalSteamClient> makeClient() {
        return std::make_unique<LocalSteamClient>(steamDir().string(),
                                                  [this](const json& answer) { answers_.push_back(answer); });
    }
    // The one answer to `request`, after a frame's pump.
    json answerTo(LocalSteamClient& steam, SteamRequestId request) {
        // Answers from earlier pumps stay in the list, so a request that was already delivered can
        // still be looked up here.
        steam.pump();
        json found;
        // Counting every match, rather than stopping at the first, makes an answer delivered twice
        // fail as well as one never delivered.
        int count = 0;
        for (const json& answer : answers_)
            if (answer.value("id", SteamRequestId(0)) == request) {
                found = answer;
                ++count;
            }
        EXPECT_EQ(count, 1) << "answers to request " << request;
        return found;
    }

    // Must stay declared before the path below it: members are initialised in declaration order,
    // and the path is read from this object.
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
    // Sharing is recorded by file name in a JSON array, separately from the copied file itself.
    EXPECT_EQ(json::parse(readFile(steamDir() / "cloud_shared.json")), json::array({"Brinkhop.qov"}));
}

// One reason for the copy to be skipped. The name becomes the suffix of the generated test, so it
// must be unique and use only letters, digits and underscores.
struct SkipCase {
    const char* name;
    const char* settings;  // settings.json, or nullptr
    bool saveTxtInCloud;
};

class CloudCopySkipped : public LocalSteamTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(CloudCopySkipped, LeavesTheCloudAlone) {
    // The setup files are written before the client is made, so they are there however early it
    // reads them.
    if (GetParam().settings) writeFile(steamDir() / "settings.json", GetParam().settings);
    if (GetParam().saveTxtInCloud) writeFile(steamDir() / "cloud" / "Save.txt", "older save");
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    auto steam = makeClient();
    Scr_Steam_Cloud_Save(saves, *steam);
    // Neither the copy nor the share list may appear: a skip has to happen before the first change
    // to the cloud, not between sharing and writing.
    EXPECT_FALSE(fs::exists(steamDir() / "cloud" / "Brinkhop.qov"));
    EXPECT_FALSE(fs::exists(steamDir() / "cloud_shared.json"));
}

// Each case sets a single obstacle and leaves the others at their defaults, so a failure points at
// the one condition that was ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudCopySkipped,
    ::testing::Values(SkipCase{"save_txt_present", nullptr, true},
                      SkipCase{"off_for_app", R"({"cloud_enabled_for_app": false})", false},
                      SkipCase{"off_for_account", R"({"cloud_enabled_for_account": false})", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the cloud calls of the copy, to check their order and count.
class RecordingSteam : public NoSteamClient {
public:
    // The comma operator records the call and then yields the answer. Both switches report on and
    // no file is reported as persisted, the combination that lets the copy run through to its
    // write.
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
    // Comparing the whole list checks order, arguments and count together: an extra query or a
    // second write would fail it too.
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
    EXPECT_EQ(progress["status_string"], "committing changes");
    EXPECT_EQ(answerTo(*steam, submit)["result"], 1);
    ASSERT_TRUE(steam->itemUpdateProgress(update, progress));
    EXPECT_EQ(progress["bytes_total"], 13 + 8);
    EXPECT_EQ(progress["bytes_processed"], 13 + 8);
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
    // Two ways to fail: calls that hand back a handle or request number give 0 at once, while
    // accepted requests are answered on the pump with a result other than 1.
    EXPECT_EQ(steam->startItemUpdate(steam->appId(), 999), 0u);
    EXPECT_EQ(answerTo(*steam, steam->requestItemDetails(999, 30))["result"], 9);
    const json download = answerTo(*steam, steam->download(999, (dir_ / "x.png").string()));
    EXPECT_EQ(download["result"], 9);
    // A failed download must not leave an empty file at the destination.
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    EXPECT_EQ(answerTo(*steam, steam->subscribeItem(999))["result"], 9);
    EXPECT_EQ(answerTo(*steam, steam->createItem(steam->appId() + 1, 0))["result"], 8);
    EXPECT_EQ(steam->sendQuery(12345), 0) << "unknown query handle";
}

TEST_F(LocalSteamTest, AnswersQueuedWhileDeliveringWaitForTheNextPump) {
    SteamRequestId inner = 0;
    // The callback needs the client, which does not exist yet while its constructor takes the
    // callback. The pointer is filled in before the first pump, the earliest moment it is used.
    LocalSteamClient* self = nullptr;
    LocalSteamClient chained(steamDir().string(), [&](const json& answer) {
        answers_.push_back(answer);
        // Only the first answer asks again; without this test each delivery would queue another
        // request. The first pump delivers one answer and queues the second, which the next pump
        // brings.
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
    // This name is the tail of the one just unlocked, so a match on part of a name would show up
    // here.
    EXPECT_FALSE(steam->getAchievement("HOPPING_MAN"));
    // The first client is still alive, so the unlock must reach the disk when it is set, not when
    // the client is destroyed.
    EXPECT_TRUE(makeClient()->getAchievement("MINI_HOPPING_MAN"));
}

TEST_F(LocalSteamTest, DamagedAchievementFileIsKeptAside) {
    writeFile(steamDir() / "achievements.json", "{not json");
    auto steam = makeClient();
    EXPECT_FALSE(steam->getAchievement("HOPPING_MAN"));
    EXPECT_TRUE(steam->setAchievement("HOPPING_MAN"));
    // The unreadable bytes survive under a second name even though the unlock above has to write a
    // new file.
    EXPECT_EQ(readFile(steamDir() / "achievements.json.bad"), "{not json");
}

TEST_F(LocalSteamTest, ScreenshotKeyIsReportedOnceAndTheImageIsKept) {
    auto steam = makeClient();
    EXPECT_FALSE(steam->isScreenshotRequested());
    steam->requestScreenshot();
    EXPECT_TRUE(steam->isScreenshotRequested());
    // Reading the request clears it, so one key press leads to one picture.
    EXPECT_FALSE(steam->isScreenshotRequested());

    writeFile(dir_ / "Brinkhop_Steam_Screenshot.png", "image");
    EXPECT_TRUE(steam->sendScreenshot((dir_ / "Brinkhop_Steam_Screenshot.png").string(), kScreenWidth,
                                      kScreenHeight));
    // Sending the same path again works only if the first send copied the image instead of moving
    // it. The running number keeps the two apart, and the size in the name comes from the screen
    // constants.
    EXPECT_TRUE(steam->sendScreenshot((dir_ / "Brinkhop_Steam_Screenshot.png").string(), kScreenWidth,
                                      kScreenHeight));
    EXPECT_EQ(readFile(steamDir() / "screenshots" / "screenshot_0001_1280x720.png"), "image");
    EXPECT_TRUE(fs::exists(steamDir() / "screenshots" / "screenshot_0002_1280x720.png"));
    EXPECT_FALSE(steam->sendScreenshot((dir_ / "missing.png").string(), kScreenWidth, kScreenHeight));
}

TEST_F(LocalSteamTest, PersonaNameComesFromSettingsElseTheUser) {
    const char* user = std::getenv("USER");
    // Copied into a string because changing the variable below may invalidate the pointer that was
    // returned.
    const std::string savedUser = user ? user : "";
    ::setenv("USER", "hopper", 1);
    EXPECT_EQ(makeClient()->personaName(), "hopper");
    writeFile(steamDir() / "settings.json", R"({"persona_name": "Brinky", "steam_id": 42})");
    auto named = makeClient();
    EXPECT_EQ(named->personaName(), "Brinky");
    EXPECT_EQ(named->userId(), 42u);
    // Valid JSON but an array rather than an object, so parsing succeeds and the fallback has to
    // come from checking the shape.
    writeFile(steamDir() / "settings.json", R"([1, 2])");
    EXPECT_EQ(makeClient()->personaName(), "hopper") << "bad settings fall back to defaults";
    // The environment belongs to the whole process, so later tests would see the changed name. The
    // checks above are non-fatal, which means this restore runs even when one fails.
    if (user) ::setenv("USER", savedUser.c_str(), 1);
    else ::unsetenv("USER");
}

// A window's stand-in copies beside the game: its pump never waits, and the
// answer comes once the copy is done; copies into one item never overlap.
TEST_F(LocalSteamTest, AWindowsSubmitIsCopiedBesideTheGame) {
    auto steam = makeClient();
    steam->setWaitsForCopies(false);
    const SteamItemId item = answerTo(*steam, steam->createItem(steam->appId(), 0))["published_file_id"];
    for (int i = 0; i < 50; ++i) writeFile(dir_ / "level" / ("piece" + std::to_string(i)), std::string(20000, 'x'));
    std::vector<SteamRequestId> submits;
    for (const char* title : {"First", "Second"}) {
        const SteamHandle update = steam->startItemUpdate(steam->appId(), item);
        steam->setItemTitle(update, title);
        steam->setItemContent(update, (dir_ / "level").string());
        submits.push_back(steam->submitItemUpdate(update, title));
    }
    answers_.clear();
    for (int frame = 0; frame < 5000 && answers_.size() < 2; ++frame) {
        steam->pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(answers_.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(answers_[i]["id"], submits[i]);
        EXPECT_EQ(answers_[i]["result"], 1);
    }
    const json saved = json::parse(readFile(steamDir() / "workshop" / std::to_string(item) / "item.json"));
    EXPECT_EQ(saved["title"], "Second");
    EXPECT_EQ(saved["revision"], 2);
    EXPECT_EQ(readFile(steamDir() / "workshop" / std::to_string(item) / "content" / "piece49"), std::string(20000, 'x'));
}

// ---------------------------------------------------------------- limits of an update

// One published item ("Old", content a.txt = "old"), then an update that
// sets `title`, `description`, a preview and the content as the case makes them.
struct LimitCase {
    const char* name;
    std::string title, description;
    std::function<void(const fs::path& preview, const fs::path& content)> make;
    int result;
};

class UpdateLimitTest : public LocalSteamTest, public testing::WithParamInterface<LimitCase> {
protected:
    SteamItemId publishOld(LocalSteamClient& steam) {
        const SteamItemId item = answerTo(steam, steam.createItem(steam.appId(), 0))["published_file_id"];
        writeFile(dir_ / "old" / "a.txt", "old");
        writeFile(dir_ / "old.png", "old preview");
        const SteamHandle update = steam.startItemUpdate(steam.appId(), item);
        steam.setItemTitle(update, "Old");
        steam.setItemVisibility(update, 0);
        steam.setItemPreview(update, (dir_ / "old.png").string());
        steam.setItemContent(update, (dir_ / "old").string());
        EXPECT_EQ(answerTo(steam, steam.submitItemUpdate(update, "first"))["result"], 1);
        return item;
    }
};

std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST_P(UpdateLimitTest, BeyondALimitNothingChanges) {
    const LimitCase& c = GetParam();
    auto steam = makeClient();
    const SteamItemId item = publishOld(*steam);
    const fs::path itemDir = steamDir() / "workshop" / std::to_string(item);
    const std::string before = readFile(itemDir / "item.json");

    const fs::path preview = dir_ / "new" / "preview.png", content = dir_ / "new" / "content";
    writeFile(preview, "new preview");
    writeFile(content / "a.txt", "new");
    c.make(preview, content);
    const SteamHandle update = steam->startItemUpdate(steam->appId(), item);
    steam->setItemTitle(update, c.title);
    steam->setItemDescription(update, c.description);
    steam->setItemPreview(update, preview.string());
    steam->setItemContent(update, content.string());
    const json answer = answerTo(*steam, steam->submitItemUpdate(update, "second"));
    EXPECT_EQ(answer["event_type"], "ugc_item_update");
    EXPECT_EQ(answer["result"], c.result);
    EXPECT_EQ(answer["published_file_id"], item);
    if (c.result == 1) {
        EXPECT_EQ(json::parse(readFile(itemDir / "item.json"))["title"], c.title);
        EXPECT_EQ(json::parse(readFile(itemDir / "item.json"))["revision"], 2);
        EXPECT_EQ(readFile(itemDir / "content" / "a.txt"), "new");
        return;
    }
    EXPECT_EQ(readFile(itemDir / "item.json"), before) << "the item changed";
    EXPECT_EQ(readFile(itemDir / "content" / "a.txt"), "old");
    EXPECT_EQ(readFile(itemDir / "preview.png"), "old preview");
    EXPECT_FALSE(fs::exists(itemDir / "content.new"));
}

void nothingMore(const fs::path&, const fs::path&) {}

INSTANTIATE_TEST_SUITE_P(
    Limits, UpdateLimitTest,
    testing::Values(
        LimitCase{"AtEveryLimit", repeated("\xC3\xA9", 128), std::string(8000, 'd'),
                  [](const fs::path& preview, const fs::path& content) {
                      fs::resize_file(preview, 1u << 20);
                      for (int i = 1; i < 1000; ++i) writeFile(content / ("f" + std::to_string(i)), "x");
                  },
                  1},
        LimitCase{"TitleOf129Characters", std::string(129, 't'), "", nothingMore, 2},
        LimitCase{"DescriptionOf8001Characters", "New", std::string(8001, 'd'), nothingMore, 2},
        LimitCase{"PreviewOverAMebibyte", "New", "",
                  [](const fs::path& preview, const fs::path&) { fs::resize_file(preview, (1u << 20) + 1); }, 2},
        LimitCase{"PreviewIsAFolder", "New", "",
                  [](const fs::path& preview, const fs::path&) {
                      fs::remove(preview);
                      fs::create_directory(preview);
                  },
                  2},
        LimitCase{"PreviewIsASymlink", "New", "",
                  [](const fs::path& preview, const fs::path& content) {
                      fs::remove(preview);
                      fs::create_symlink(content / "a.txt", preview);
                  },
                  2},
        LimitCase{"ContentOf1001Files", "New", "",
                  [](const fs::path&, const fs::path& content) {
                      for (int i = 1; i <= 1000; ++i) writeFile(content / ("f" + std::to_string(i)), "x");
                  },
                  2},
        LimitCase{"ContentOver100MiB", "New", "",
                  [](const fs::path&, const fs::path& content) {
                      std::ofstream(content / "big", std::ios::binary).put('x');
                      fs::resize_file(content / "big", 100ull << 20);  // sparse: nothing is written
                  },
                  2},
        LimitCase{"ContentHoldsASymlink", "New", "",
                  [](const fs::path&, const fs::path& content) {
                      fs::create_directory_symlink("/", content / "everything");
                  },
                  2},
        LimitCase{"ContentIsASymlink", "New", "",
                  [](const fs::path&, const fs::path& content) {
                      fs::rename(content, content.string() + ".real");
                      fs::create_directory_symlink(content.string() + ".real", content);
                  },
                  2}));

// ---------------------------------------------------------------- other players, hand-made items

TEST_F(LocalSteamTest, OtherPlayersAreNamedBySettingsWithTheirWholeIds) {
    // 76561197960265730 does not fit a double's 53 bits: it must come back exactly.
    writeFile(steamDir() / "settings.json",
              R"({"persona_name": "Me", "users": {"76561197960265730": "Ann", "7": "Bob", "x": "Nobody", "8": 3}})");
    auto steam = makeClient();
    const std::pair<SteamUserId, const char*> cases[] = {
        {76561197960265730ull, "Ann"}, {76561197960265731ull, "[unknown]"}, {7, "Bob"},
        {8, "[unknown]"}, {steam->userId(), "Me"}};
    for (const auto& [user, name] : cases) {
        const json answer = answerTo(*steam, steam->requestUserPersonaName(user));
        EXPECT_EQ(answer["persona_name"], name) << user;
        EXPECT_EQ(answer["steamid"].get<SteamUserId>(), user);
    }
    DiagCapture diagnostics;
    writeFile(steamDir() / "settings.json", R"({"users": ["Ann"]})");
    answers_.clear();  // the next client numbers its requests from 1 again
    auto plain = makeClient();
    EXPECT_TRUE(diagnostics.saw("\"users\" is not an object"));
    EXPECT_EQ(answerTo(*plain, plain->requestUserPersonaName(7))["persona_name"], "[unknown]");
}

TEST_F(LocalSteamTest, HandMadeItemsAreListedAndBrokenOnesSkipped) {
    const std::string owner = "76561197960265730";
    writeFile(steamDir() / "workshop" / "76561198000000001" / "item.json",
              R"({"title": "By hand", "visibility": 0, "revision": 1, "score": 0.5, "owner": )" + owner + "}");
    writeFile(steamDir() / "workshop" / "5" / "item.json", "{ not json");
    fs::create_directories(steamDir() / "workshop" / "6" / "item.json");  // a folder where the file should be
    writeFile(steamDir() / "workshop" / "7" / "item.json", "[1, 2]");
    DiagCapture diagnostics;
    auto steam = makeClient();
    const json listed = answerTo(*steam, steam->sendQuery(steam->createQueryAllItems(3, 0, 1)));
    ASSERT_EQ(listed["num_results"], 1);
    EXPECT_EQ(listed["total_matching"], 1);
    EXPECT_EQ(listed["results_list"][0]["published_file_id"].get<SteamItemId>(), 76561198000000001ull);
    EXPECT_EQ(listed["results_list"][0]["steam_id_owner"].get<SteamUserId>(), 76561197960265730ull);
    for (const char* id : {"/5/", "/6/", "/7/"}) EXPECT_TRUE(diagnostics.saw(id)) << id;
}

TEST_F(LocalSteamTest, AQueryPageHoldsFiftyAndCountsAll) {
    for (int i = 1; i <= 53; ++i)
        writeFile(steamDir() / "workshop" / std::to_string(i) / "item.json",
                  R"({"visibility": 0, "revision": 1, "score": )" + std::to_string(i % 3) + "}");
    auto steam = makeClient();
    const json first = answerTo(*steam, steam->sendQuery(steam->createQueryAllItems(3, 0, 1)));
    EXPECT_EQ(first["num_results"], 50);
    EXPECT_EQ(first["results_list"].size(), 50u);
    EXPECT_EQ(first["total_matching"], 53);
    EXPECT_EQ(first["results_list"][0]["score"], 2.0) << "best score first";
    const json second = answerTo(*steam, steam->sendQuery(steam->createQueryAllItems(3, 0, 2)));
    EXPECT_EQ(second["num_results"], 3);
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
    // The inert client's query result is passed straight on, so callers can chain the two calls
    // without checking in between.
    EXPECT_EQ(steam->sendQuery(steam->createQueryAllItems(3, 0, 1)), 0);
    std::vector<SteamItemId> items;
    EXPECT_FALSE(steam->subscribedItems(items));
    json info = json::object();
    EXPECT_FALSE(steam->itemInstallInfo(1, info));
    // Since each request returned 0, pumping has nothing to deliver and callers must not wait for
    // an answer.
    steam->pump();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(info.empty());
}

TEST(SteamFactory, ChoosesByTheSetting) {
    const TempFolder folder("brinkhop-steam-factory");
    const fs::path dir = folder.path();
    EXPECT_TRUE(makeSteamClient("local", (dir / "steam").string(), nullptr)->isInitialised());
    // An empty setting picks the same kind of client as "local", while "steam" below ends up
    // uninitialised just like "off". No callback is needed because nothing here pumps.
    EXPECT_TRUE(makeSteamClient("", (dir / "steam").string(), nullptr)->isInitialised());
    EXPECT_FALSE(makeSteamClient("off", (dir / "steam").string(), nullptr)->isInitialised());
    EXPECT_FALSE(makeSteamClient("steam", (dir / "steam").string(), nullptr)->isInitialised());
}

}  // namespace
}  // namespace bh
