// The Steam client as the game uses it: cloud files, achievements,
// screenshots, the user's name and workshop items.
//
// Requests answered later return a request id (increasing from 1; 0 means
// nothing was sent). Their answers arrive through the sink as JSON objects
// with "id" (the request id) and "event_type", during pump(), which the game
// calls once per frame, never inside the request itself.
//
// Answers ("event_type": other fields):
//   "ugc_create_item":      result, published_file_id, legal_agreement_required
//   "ugc_item_update":      result, published_file_id, legal_agreement_required
//   "ugc_query":            result, num_results, total_matching, results_list
//                           (maps: published_file_id, title, description, tags,
//                           steam_id_owner, handle_preview_file, score)
//   "ugc_download":         result, ugc_handle, original_filename, dest_filename
//   "user_persona_name":    steamid, persona_name
//   "ugc_item_details":     result, published_file_id, title, description, tags,
//                           handle_preview_file, steam_id_owner, account_id_owner,
//                           score, visibility
//   "ugc_subscribe_item", "ugc_unsubscribe_item": result, published_file_id
// "result" is Steam's result code: 1 success, 2 failure, 8 bad argument,
// 9 no such item or file. Tags are arrays of strings.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bh {

using SteamRequestId = std::int64_t;
using SteamHandle = std::uint64_t;  // update, query and content handles; 0 is none
using SteamItemId = std::uint64_t;  // published file id
using SteamUserId = std::uint64_t;
using SteamEventSink = std::function<void(const nlohmann::json& answer)>;

class SteamClient {
public:
    virtual ~SteamClient() = default;

    // Delivers the answers that became ready since the last call.
    virtual void pump() = 0;
    virtual bool isInitialised() const = 0;

    // Achievements, by API name.
    virtual bool getAchievement(const std::string& apiName) = 0;  // true when unlocked
    virtual bool setAchievement(const std::string& apiName) = 0;  // unlocks it

    // Screenshots: the user's screenshot key makes isScreenshotRequested()
    // true once; the game then saves the screen and sends the file.
    virtual void requestScreenshot() = 0;
    virtual bool isScreenshotRequested() = 0;
    virtual bool sendScreenshot(const std::string& pngPath, int width, int height) = 0;

    // Cloud files. Both "enabled" answers must be true before any cloud call.
    virtual bool isCloudEnabledForApp() = 0;
    virtual bool isCloudEnabledForAccount() = 0;
    virtual bool filePersisted(const std::string& cloudName) = 0;
    virtual bool fileShare(const std::string& cloudName) = 0;
    virtual bool fileWrite(const std::string& cloudName, const std::string& localPath) = 0;

    // Workshop publishing.
    virtual std::uint32_t appId() = 0;
    virtual SteamRequestId createItem(std::uint32_t appId, int fileType) = 0;  // 0: community item
    virtual SteamHandle startItemUpdate(std::uint32_t appId, SteamItemId item) = 0;
    virtual bool setItemTitle(SteamHandle update, const std::string& title) = 0;
    virtual bool setItemDescription(SteamHandle update, const std::string& description) = 0;
    virtual bool setItemVisibility(SteamHandle update, int visibility) = 0;  // 0 public, 1 friends, 2 private
    virtual bool setItemTags(SteamHandle update, const std::vector<std::string>& tags) = 0;
    virtual bool setItemPreview(SteamHandle update, const std::string& imagePath) = 0;
    virtual bool setItemContent(SteamHandle update, const std::string& folderPath) = 0;
    virtual SteamRequestId submitItemUpdate(SteamHandle update, const std::string& changeNote) = 0;
    // Fills "status_code", "status_string", "bytes_processed", "bytes_total".
    virtual bool itemUpdateProgress(SteamHandle update, nlohmann::json& info) = 0;

    // Workshop browsing. Ranking 3 is "by trend", match 0 is "items", pages from 1.
    virtual SteamHandle createQueryAllItems(int ranking, int matchType, int page) = 0;
    virtual SteamRequestId sendQuery(SteamHandle query) = 0;
    virtual SteamRequestId download(SteamHandle content, const std::string& destPath) = 0;
    virtual SteamRequestId requestUserPersonaName(SteamUserId user) = 0;

    // Subscriptions and installed items.
    virtual bool subscribedItems(std::vector<SteamItemId>& items) = 0;  // appends the ids
    virtual int numSubscribedItems() = 0;
    virtual SteamRequestId subscribeItem(SteamItemId item) = 0;
    virtual SteamRequestId unsubscribeItem(SteamItemId item) = 0;
    virtual SteamRequestId requestItemDetails(SteamItemId item, int maxAgeSeconds) = 0;
    // Fills "size_on_disk", "legacy_item", "folder"; false when not installed.
    virtual bool itemInstallInfo(SteamItemId item, nlohmann::json& info) = 0;
    // Fills "needs_update", "is_downloading", "bytes_downloaded", "bytes_total".
    virtual bool itemUpdateInfo(SteamItemId item, nlohmann::json& info) = 0;
};

// No Steam at all: not initialised, every answer false, 0 or nothing.
class NoSteamClient : public SteamClient {
public:
    void pump() override {}
    bool isInitialised() const override { return false; }
    bool getAchievement(const std::string&) override { return false; }
    bool setAchievement(const std::string&) override { return false; }
    void requestScreenshot() override {}
    bool isScreenshotRequested() override { return false; }
    bool sendScreenshot(const std::string&, int, int) override { return false; }
    bool isCloudEnabledForApp() override { return false; }
    bool isCloudEnabledForAccount() override { return false; }
    bool filePersisted(const std::string&) override { return false; }
    bool fileShare(const std::string&) override { return false; }
    bool fileWrite(const std::string&, const std::string&) override { return false; }
    std::uint32_t appId() override { return 0; }
    SteamRequestId createItem(std::uint32_t, int) override { return 0; }
    SteamHandle startItemUpdate(std::uint32_t, SteamItemId) override { return 0; }
    bool setItemTitle(SteamHandle, const std::string&) override { return false; }
    bool setItemDescription(SteamHandle, const std::string&) override { return false; }
    bool setItemVisibility(SteamHandle, int) override { return false; }
    bool setItemTags(SteamHandle, const std::vector<std::string>&) override { return false; }
    bool setItemPreview(SteamHandle, const std::string&) override { return false; }
    bool setItemContent(SteamHandle, const std::string&) override { return false; }
    SteamRequestId submitItemUpdate(SteamHandle, const std::string&) override { return 0; }
    bool itemUpdateProgress(SteamHandle, nlohmann::json&) override { return false; }
    SteamHandle createQueryAllItems(int, int, int) override { return 0; }
    SteamRequestId sendQuery(SteamHandle) override { return 0; }
    SteamRequestId download(SteamHandle, const std::string&) override { return 0; }
    SteamRequestId requestUserPersonaName(SteamUserId) override { return 0; }
    bool subscribedItems(std::vector<SteamItemId>&) override { return false; }
    int numSubscribedItems() override { return 0; }
    SteamRequestId subscribeItem(SteamItemId) override { return 0; }
    SteamRequestId unsubscribeItem(SteamItemId) override { return 0; }
    SteamRequestId requestItemDetails(SteamItemId, int) override { return 0; }
    bool itemInstallInfo(SteamItemId, nlohmann::json&) override { return false; }
    bool itemUpdateInfo(SteamItemId, nlohmann::json&) override { return false; }
};

// A stand-in for the Steam client that keeps everything in one folder:
//   settings.json      optional: "persona_name", "steam_id", "app_id",
//                      "cloud_enabled_for_app", "cloud_enabled_for_account",
//                      "users" (other players: decimal Steam id -> persona name)
//   achievements.json  unlocked achievements, name -> unlock time
//   cloud/             cloud files
//   screenshots/       sent screenshots, "screenshot_<n>_<w>x<h>.png"
//   workshop/<id>/     item.json, the preview image, content/
//   workshop/subscribed.json
// A workshop item's preview content handle is its published file id.
// A submitted update is checked whole before anything changes, as the real
// service limits it: title at most 128 characters, description at most 8000,
// a preview file of at most 1 MiB, a content folder of at most 100 MiB and
// 1000 files with no symlinks (none is followed). Beyond a limit its
// "ugc_item_update" answer has result 2 and the item stays as it was.
class LocalSteamClient : public SteamClient {
public:
    LocalSteamClient(std::string folder, SteamEventSink sink);

    void pump() override;
    bool isInitialised() const override { return ready_; }
    bool getAchievement(const std::string& apiName) override;
    bool setAchievement(const std::string& apiName) override;
    void requestScreenshot() override { screenshotRequested_ = true; }
    bool isScreenshotRequested() override;
    bool sendScreenshot(const std::string& pngPath, int width, int height) override;
    bool isCloudEnabledForApp() override { return ready_ && cloudForApp_; }
    bool isCloudEnabledForAccount() override { return ready_ && cloudForAccount_; }
    bool filePersisted(const std::string& cloudName) override;
    bool fileShare(const std::string& cloudName) override;
    bool fileWrite(const std::string& cloudName, const std::string& localPath) override;
    std::uint32_t appId() override { return appId_; }
    SteamRequestId createItem(std::uint32_t appId, int fileType) override;
    SteamHandle startItemUpdate(std::uint32_t appId, SteamItemId item) override;
    bool setItemTitle(SteamHandle update, const std::string& title) override;
    bool setItemDescription(SteamHandle update, const std::string& description) override;
    bool setItemVisibility(SteamHandle update, int visibility) override;
    bool setItemTags(SteamHandle update, const std::vector<std::string>& tags) override;
    bool setItemPreview(SteamHandle update, const std::string& imagePath) override;
    bool setItemContent(SteamHandle update, const std::string& folderPath) override;
    SteamRequestId submitItemUpdate(SteamHandle update, const std::string& changeNote) override;
    bool itemUpdateProgress(SteamHandle update, nlohmann::json& info) override;
    SteamHandle createQueryAllItems(int ranking, int matchType, int page) override;
    SteamRequestId sendQuery(SteamHandle query) override;
    SteamRequestId download(SteamHandle content, const std::string& destPath) override;
    SteamRequestId requestUserPersonaName(SteamUserId user) override;
    bool subscribedItems(std::vector<SteamItemId>& items) override;
    int numSubscribedItems() override { return static_cast<int>(subscribed_.size()); }
    SteamRequestId subscribeItem(SteamItemId item) override;
    SteamRequestId unsubscribeItem(SteamItemId item) override;
    SteamRequestId requestItemDetails(SteamItemId item, int maxAgeSeconds) override;
    bool itemInstallInfo(SteamItemId item, nlohmann::json& info) override;
    bool itemUpdateInfo(SteamItemId item, nlohmann::json& info) override;

    // Whether pump() waits for a submitted update still being copied (the
    // default: answers then come at a fixed frame, as headless runs and tests
    // need). A window's game sets it off, so the copy never holds a frame up;
    // the answer then comes at the first pump after the copy is done.
    void setWaitsForCopies(bool waits) { waitsForCopies_ = waits; }
    ~LocalSteamClient() override;

    SteamUserId userId() const { return userId_; }
    const std::string& personaName() const { return personaName_; }
    const std::string& folder() const { return folder_; }

private:
    struct PendingUpdate {
        SteamItemId item = 0;
        std::optional<std::string> title, description, preview, content;
        std::optional<int> visibility;
        std::optional<std::vector<std::string>> tags;
        bool submitted = false;
        SteamRequestId submitRequest = 0;
        std::uint64_t bytesTotal = 0;
    };
    struct Query {
        int ranking = 0, page = 1;
    };

    SteamRequestId answerLater(const char* eventType, nlohmann::json answer);
    PendingUpdate* pendingUpdate(SteamHandle update);
    // Sets one field of an update still being made; false for an unknown or
    // submitted one.
    template <class T>
    bool setPending(SteamHandle update, std::optional<T> PendingUpdate::*field, const T& value);
    std::string itemFolder(SteamItemId item) const;
    std::optional<nlohmann::json> loadItem(SteamItemId item) const;
    bool saveItem(const nlohmann::json& item) const;
    std::vector<nlohmann::json> allItems() const;
    bool applyUpdate(const PendingUpdate& update, const std::string& changeNote);
    nlohmann::json itemDetails(const nlohmann::json& item) const;
    bool saveSubscriptions() const;
    bool isInstalled(SteamItemId item, std::uint64_t* bytes) const;
    void loadSettings();

    std::string folder_;
    SteamEventSink sink_;
    bool ready_ = false;
    bool cloudForApp_ = true, cloudForAccount_ = true;
    std::uint32_t appId_ = 480;
    SteamUserId userId_ = 76561197960265729ull;
    std::string personaName_;
    std::map<SteamUserId, std::string> users_;  // other players' persona names
    nlohmann::json achievements_ = nlohmann::json::object();
    std::set<SteamItemId> subscribed_;
    bool screenshotRequested_ = false;

    SteamRequestId nextRequest_ = 1;
    SteamHandle nextHandle_ = 1;
    std::vector<nlohmann::json> waiting_;  // answers for the next pump()
    std::map<SteamHandle, PendingUpdate> updates_;
    std::map<SteamHandle, Query> queries_;
    // Submitted updates being copied into the folder on a thread of their own.
    struct Copying {
        SteamHandle update = 0;
        SteamRequestId request = 0;
        std::future<bool> done;
    };
    std::vector<Copying> copying_;
    bool waitsForCopies_ = true;
    void answerFinishedCopies(bool wait);
};

// "local" (also the empty setting) keeps Steam's data in `folder`; "off" has
// no Steam. Any other setting is reported and means "off".
std::unique_ptr<SteamClient> makeSteamClient(const std::string& setting, const std::string& folder,
                                             SteamEventSink sink);

class Game;

// The world's Steam client. Before the game's set-up it is a client without Steam.
SteamClient& steamClient(Game& g);
// Replaces the Steam client (tests use their own). Answers reach the game
// only when the client was made with steamAnswerSink().
void useSteamClient(Game& g, std::unique_ptr<SteamClient> client);
// Queues Steam answers for the game's next frame pump.
SteamEventSink steamAnswerSink(Game& g);
// The frame pump: lets the client answer and posts its answers to the game.
void pumpSteam(Game& g);

}  // namespace bh
