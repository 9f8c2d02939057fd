// The workshop's two diagnostic testers in their test room, against the
// local Steam stand-in: what they send and every text they show.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/base/build_settings.h"
#include "game/base/steam_client.h"
#include "game/editor/Obj_SteamDownloadTry.h"
#include "game/editor/Obj_SteamUploadTry.h"
#include "menu_scenario.h"

namespace bh {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kTestRoom = "Room_Test_Workshop";

class TestersTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Game* g = game.get();
        game->addFramePump([g] { pumpSteam(*g); });
    }
    void startSteam() {
        useSteamClient(*game, std::make_unique<LocalSteamClient>((saveDir / "steam").string(), steamAnswerSink(*game)));
    }
    void useTesterItems(std::uint64_t upload, std::uint64_t download) {
        BuildSettings settings;
        settings.workshopUploadTesterItem = upload;
        settings.workshopDownloadTesterItem = download;
        useBuildSettings(*game, settings);
    }
    std::optional<DrawCommand> textAt(double x, double y) const {
        for (const DrawCommand& c : draw.texts())
            if (c.x == x && c.y == y) return c;
        return std::nullopt;
    }
    std::string shown(double x, double y) const {
        std::optional<DrawCommand> c = textAt(x, y);
        return c ? c->text : "(nothing)";
    }
};

TEST_F(TestersTest, TheUploadTesterPublishesItsFixedItemAndShowsTheProgress) {
    startSteam();
    useTesterItems(1, 0);
    std::ofstream((saveDir / "Promo.jpg").string(), std::ios::binary) << "a promotional picture";
    fs::create_directories(saveDir / "WorkshopContent");
    std::ofstream((saveDir / "WorkshopContent" / "readme.txt").string()) << "hello";
    open(kTestRoom);
    step();
    ASSERT_EQ(globals(*game).Publish_ID, 1u);
    SteamClient& steam = steamClient(*game);
    ASSERT_GT(steam.subscribeItem(1), 0);

    auto* tester = game->first<Obj_SteamUploadTry>();
    ASSERT_TRUE(tester);
    clickAt(tester->x, tester->y);
    const std::pair<double, std::string> lines[] = {
        {0, "Upload info for item: " + std::to_string(tester->UpdateHandle)},
        {15, "status code: 0"},
        {30, "status: invalid"},
        {45, "bytes processed: 5"},
        {60, "bytes total: 5"},
    };
    step();
    for (const auto& [y, text] : lines) EXPECT_EQ(shown(32, y), text);
    const json item = json::parse(std::ifstream((saveDir / "steam" / "workshop" / "1" / "item.json").string()));
    EXPECT_EQ(item["title"], "My workshop item!");
    EXPECT_EQ(item["description"], "testing workshop...");
    EXPECT_EQ(item["tags"], json::array({"Test", "New"}));
    EXPECT_EQ(item["change_note"], "Version 1.2");
    EXPECT_EQ(item["preview"], "preview.jpg");

    step(30);
    EXPECT_EQ(system.openedUrls, std::vector<std::string>{"https://steamcommunity.com/sharedfiles/filedetails/?id=1"});

    game->input.keyDown('T');
    step();
    game->input.keyUp('T');
    step(2);
    EXPECT_EQ(steam.numSubscribedItems(), 0) << "T unsubscribes the setting's item";
}

TEST_F(TestersTest, TheDownloadTesterShowsAKnownItemsDetailsAndInfo) {
    const fs::path item = saveDir / "steam" / "workshop" / "76561198000000042";
    fs::create_directories(item / "content");
    std::ofstream((item / "content" / "level.tmj").string()) << "0123456789";
    std::ofstream((item / "item.json").string())
        << R"({"title": "Known", "visibility": 0, "revision": 1, "score": 0.75, "owner": 76561197960265730,
              "preview": "preview.png"})";
    std::ofstream((saveDir / "steam" / "workshop" / "subscribed.json").string()) << "[76561198000000042]";
    startSteam();
    useTesterItems(0, 76561198000000042ull);
    open(kTestRoom);
    auto* tester = game->first<Obj_SteamDownloadTry>();
    ASSERT_TRUE(tester);
    const double x = tester->x, y = tester->y;
    clickAt(x, y);
    step(2);
    const std::pair<std::pair<double, double>, std::string> expected[] = {
        {{x, y + 50}, "Subscribed items 1"},
        {{x, y + 80}, "1"},
        {{x, y - 50}, "76561198000000042"},
        {{400, 20}, "Known"},
        {{400, 40}, "76561198000000042"},
        {{400, 60}, "76561197960265730"},
        {{400, 80}, std::to_string(76561197960265730ull & 0xffffffffull)},
        {{400, 100}, "FileID: 76561198000000042"},
        {{400, 120}, "File Score: 0.75"},
        {{400, 140}, "MapSize: 3"},
        {{400, 160}, "Size: 10"},
        {{400, 180}, "Legacy: false"},
        {{400, 200}, "Folder: " + (item / "content").string()},
        {{600, 15}, "needs_update: false"},
        {{600, 30}, "is_downloading: false"},
        {{600, 45}, "bytes_downloaded: 10"},
        {{600, 60}, "bytes_total: 10"},
    };
    for (const auto& [at, text] : expected) EXPECT_EQ(shown(at.first, at.second), text) << at.first << ", " << at.second;
    for (const DrawCommand& c : draw.texts())
        if (c.x >= 400) { EXPECT_EQ(c.color, kBlack) << c.text; }
}

TEST_F(TestersTest, WithoutAnItemTheTestersSendNothing) {
    startSteam();
    useTesterItems(0, 0);
    open(kTestRoom);
    globals(*game).Publish_ID = 0;
    auto* upload = game->first<Obj_SteamUploadTry>();
    auto* download = game->first<Obj_SteamDownloadTry>();
    upload->CreateRequest = 0;  // its item never came
    clickAt(upload->x, upload->y);
    clickAt(download->x, download->y);
    step(40);
    EXPECT_EQ(upload->UpdateHandle, 0u);
    EXPECT_FALSE(upload->ShowProgress);
    EXPECT_EQ(download->DetailsRequest, 0u);
    EXPECT_TRUE(system.openedUrls.empty());
}

}  // namespace
}  // namespace bh
