#include "game/base/steam_client.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/ini_store.h"

namespace bh {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kResultOk = 1;
constexpr int kResultFail = 2;
constexpr int kResultBadArgument = 8;
constexpr int kResultNotFound = 9;
constexpr size_t kResultsPerPage = 50;  // Steam's page size for queries
constexpr int kRankByTrend = 3;
// What the service takes from a game in one update.
constexpr size_t kTitleCharacters = 128;
constexpr size_t kDescriptionCharacters = 8000;
constexpr std::uint64_t kPreviewBytes = 1u << 20;
constexpr std::uint64_t kContentBytes = 100ull << 20;
constexpr size_t kContentFiles = 1000;
// Other players named in settings.json's "users".
constexpr size_t kMostUsers = 10000;

void steamDiagnostic(const std::string& line) {
    reportf(DiagLevel::Warning, "online", "steam (local): %s\n", line.c_str());
}

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

enum class JsonFile { Missing, Loaded, Bad };

// A folder or a FIFO where a file should be is never waited on and never
// read through a stream (which would throw).
JsonFile readJson(const fs::path& path, json& out) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return JsonFile::Missing;
    std::string text, why;
    if (!readRegularFile(path.string(), text, &why)) {
        steamDiagnostic("cannot read " + path.string() + ": " + why);
        return JsonFile::Bad;
    }
    out = json::parse(text, nullptr, false);
    return out.is_discarded() ? JsonFile::Bad : JsonFile::Loaded;
}

bool writeJson(const fs::path& path, const json& value) {
    std::string why;
    const std::string text = value.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (writeFileAtomically(path.string(), text, &why)) return true;
    steamDiagnostic(why);
    return false;
}

// A file we could not read is moved aside, so that writing a fresh one
// never destroys what the user had.
void setAside(const fs::path& path) {
    std::error_code ec;
    fs::rename(path, path.string() + ".bad", ec);
    steamDiagnostic(path.string() + " is not a valid JSON file; kept as " + path.string() + ".bad");
}

std::string textField(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::uint64_t idField(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    if (it->is_number_integer() && it->get<std::int64_t>() > 0) return std::uint64_t(it->get<std::int64_t>());
    return 0;
}

double numberField(const json& object, const char* key, double def) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : def;
}

bool flagField(const json& object, const char* key, bool def) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : def;
}

std::vector<std::string> tagsField(const json& object) {
    std::vector<std::string> tags;
    const auto it = object.find("tags");
    if (it != object.end() && it->is_array())
        for (const json& tag : *it)
            if (tag.is_string()) tags.push_back(tag.get<std::string>());
    return tags;
}

bool parseId(const std::string& text, std::uint64_t& id) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), id);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && id > 0;
}

// Cloud names are plain file names: no folders, nothing that leaves cloud/.
bool validCloudName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::uint64_t folderSize(const fs::path& folder) {
    std::uint64_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) total += it->file_size(sizeError);
    }
    return total;
}

// Characters of UTF-8 text (bytes that do not continue a character).
size_t characterCount(const std::string& text) {
    return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (std::uint8_t(c) & 0xC0) != 0x80; }));
}

// A content folder as the service takes it: a real folder (not a symlink),
// with no symlinks inside, at most kContentFiles files and kContentBytes
// bytes. Fills the files to copy, relative to the folder (folders end "/").
bool contentWithinLimits(const fs::path& folder, std::vector<fs::path>& entries, std::string& why) {
    std::error_code ec;
    if (fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec))
        return why = folder.string() + " is not a folder", false;
    std::uint64_t bytes = 0;
    size_t files = 0;
    fs::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        const fs::path relative = it->path().lexically_relative(folder);
        if (fs::is_symlink(status)) return why = "the content holds a symlink, " + relative.string(), false;
        if (fs::is_directory(status)) {
            entries.push_back(relative.string() + "/");
            continue;
        }
        if (!fs::is_regular_file(status)) return why = "the content holds " + relative.string() + ", not a file", false;
        bytes += it->file_size(ec);
        if (++files > kContentFiles) return why = "the content has more than 1000 files", false;
        if (bytes > kContentBytes) return why = "the content is larger than 100 MiB", false;
        entries.push_back(relative);
    }
    if (ec) return why = "cannot read the content folder " + folder.string() + ": " + ec.message(), false;
    return true;
}

// Copies what contentWithinLimits found into `to` (made afresh).
bool copyContent(const fs::path& from, const std::vector<fs::path>& entries, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    if (!fs::create_directories(to, ec)) return false;
    for (const fs::path& entry : entries) {
        const std::string text = entry.string();
        if (!text.empty() && text.back() == '/') {
            fs::create_directories(to / entry, ec);
            if (ec) return false;
        } else if (!fs::copy_file(from / entry, to / entry, fs::copy_options::overwrite_existing, ec)) {
            return false;
        }
    }
    return true;
}

bool copyFileOver(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

// ---------------------------------------------------------------- set-up

LocalSteamClient::LocalSteamClient(std::string folder, SteamEventSink sink)
    : folder_(std::move(folder)), sink_(std::move(sink)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    ready_ = fs::is_directory(folder_, ec);
    if (!ready_) {
        steamDiagnostic("cannot use the folder " + folder_ + "; Steam is off");
        return;
    }
    loadSettings();

    json loaded;
    const fs::path achievements = fs::path(folder_) / "achievements.json";
    switch (readJson(achievements, loaded)) {
        case JsonFile::Loaded:
            if (loaded.is_object()) achievements_ = loaded;
            break;
        case JsonFile::Bad: setAside(achievements); break;
        case JsonFile::Missing: break;
    }
    const fs::path subscriptions = fs::path(folder_) / "workshop" / "subscribed.json";
    switch (readJson(subscriptions, loaded)) {
        case JsonFile::Loaded:
            if (loaded.is_array())
                for (const json& id : loaded)
                    if (id.is_number_unsigned()) subscribed_.insert(id.get<SteamItemId>());
            break;
        case JsonFile::Bad: setAside(subscriptions); break;
        case JsonFile::Missing: break;
    }
}

void LocalSteamClient::loadSettings() {
    json settings = json::object();
    if (readJson(fs::path(folder_) / "settings.json", settings) == JsonFile::Bad || !settings.is_object()) {
        steamDiagnostic(folder_ + "/settings.json is not a JSON object; using the defaults");
        settings = json::object();
    }
    personaName_ = textField(settings, "persona_name");
    if (personaName_.empty()) {
        const char* user = std::getenv("USER");
        personaName_ = user && *user ? user : "Player";
    }
    if (const std::uint64_t id = idField(settings, "steam_id")) userId_ = id;
    if (const std::uint64_t app = idField(settings, "app_id"); app > 0 && app <= UINT32_MAX)
        appId_ = static_cast<std::uint32_t>(app);
    // Other players, by their Steam id in decimal, so that items put in the
    // folder by hand have owners with names.
    if (const auto users = settings.find("users"); users != settings.end()) {
        if (!users->is_object()) steamDiagnostic("settings.json: \"users\" is not an object; no other players");
        for (auto it = users->is_object() ? users->begin() : users->end(); it != users->end(); ++it) {
            SteamUserId id = 0;
            if (users_.size() >= kMostUsers) {
                steamDiagnostic("settings.json: more than 10000 users; the rest are left out");
                break;
            }
            if (!parseId(it.key(), id) || !it->is_string()) {
                steamDiagnostic("settings.json: user \"" + it.key().substr(0, 40) +
                                "\" needs a decimal id and a name; left out");
                continue;
            }
            users_[id] = it->get<std::string>();
        }
    }
    cloudForApp_ = flagField(settings, "cloud_enabled_for_app", true);
    cloudForAccount_ = flagField(settings, "cloud_enabled_for_account", true);
}

// ---------------------------------------------------------------- answers

LocalSteamClient::~LocalSteamClient() {
    for (Copying& c : copying_) c.done.wait();
}

// Answers the submits whose copy is done (all of them, when `wait`).
void LocalSteamClient::answerFinishedCopies(bool wait) {
    for (auto it = copying_.begin(); it != copying_.end();) {
        if (!wait && it->done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        const bool ok = it->done.get();
        PendingUpdate& pending = updates_[it->update];
        pending.bytesTotal = folderSize(fs::path(itemFolder(pending.item)) / "content");
        json answer = {{"result", ok ? kResultOk : kResultFail},
                       {"published_file_id", pending.item},
                       {"legal_agreement_required", false},
                       {"id", it->request},
                       {"event_type", "ugc_item_update"}};
        waiting_.push_back(std::move(answer));
        it = copying_.erase(it);
    }
}

void LocalSteamClient::pump() {
    answerFinishedCopies(waitsForCopies_);
    // Answers queued while delivering wait for the next frame.
    std::vector<json> ready;
    ready.swap(waiting_);
    for (const json& answer : ready)
        if (sink_) sink_(answer);
}

SteamRequestId LocalSteamClient::answerLater(const char* eventType, json answer) {
    const SteamRequestId id = nextRequest_++;
    answer["id"] = id;
    answer["event_type"] = eventType;
    waiting_.push_back(std::move(answer));
    return id;
}

// ---------------------------------------------------------------- achievements, screenshots

bool LocalSteamClient::getAchievement(const std::string& apiName) {
    return ready_ && achievements_.contains(apiName);
}

bool LocalSteamClient::setAchievement(const std::string& apiName) {
    if (!ready_ || apiName.empty()) return false;
    if (achievements_.contains(apiName)) return true;
    achievements_[apiName] = now();
    return writeJson(fs::path(folder_) / "achievements.json", achievements_);
}

bool LocalSteamClient::isScreenshotRequested() {
    const bool requested = screenshotRequested_;
    screenshotRequested_ = false;
    return requested;
}

bool LocalSteamClient::sendScreenshot(const std::string& pngPath, int width, int height) {
    if (!ready_) return false;
    const fs::path folder = fs::path(folder_) / "screenshots";
    for (int n = 1; n < 100000; ++n) {
        char name[96];
        std::snprintf(name, sizeof name, "screenshot_%04d_%dx%d.png", n, width, height);
        std::error_code ec;
        if (fs::exists(folder / name, ec)) continue;
        return copyFileOver(pngPath, folder / name);
    }
    return false;
}

// ---------------------------------------------------------------- cloud

bool LocalSteamClient::filePersisted(const std::string& cloudName) {
    std::error_code ec;
    return ready_ && validCloudName(cloudName) &&
           fs::is_regular_file(fs::path(folder_) / "cloud" / cloudName, ec);
}

bool LocalSteamClient::fileShare(const std::string& cloudName) {
    if (!ready_ || !validCloudName(cloudName)) return false;
    const fs::path listPath = fs::path(folder_) / "cloud_shared.json";
    json shared = json::array();
    if (readJson(listPath, shared) != JsonFile::Loaded || !shared.is_array()) shared = json::array();
    if (std::find(shared.begin(), shared.end(), cloudName) == shared.end()) shared.push_back(cloudName);
    return writeJson(listPath, shared);
}

bool LocalSteamClient::fileWrite(const std::string& cloudName, const std::string& localPath) {
    if (!ready_ || !validCloudName(cloudName)) return false;
    std::string bytes, why;
    if (!readRegularFile(localPath, bytes, &why)) {
        steamDiagnostic("cannot copy " + localPath + " to the cloud: " + why);
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(folder_) / "cloud", ec);
    if (writeFileAtomically((fs::path(folder_) / "cloud" / cloudName).string(), bytes, &why)) return true;
    steamDiagnostic(why);
    return false;
}

// ---------------------------------------------------------------- workshop items on disk

std::string LocalSteamClient::itemFolder(SteamItemId item) const {
    return (fs::path(folder_) / "workshop" / std::to_string(item)).string();
}

std::optional<json> LocalSteamClient::loadItem(SteamItemId item) const {
    if (!ready_ || item == 0) return std::nullopt;
    json loaded;
    const fs::path path = fs::path(itemFolder(item)) / "item.json";
    const JsonFile state = readJson(path, loaded);
    if (state == JsonFile::Bad || (state == JsonFile::Loaded && !loaded.is_object())) {
        steamDiagnostic(path.string() + " is not a workshop item; skipped");
        return std::nullopt;
    }
    if (state == JsonFile::Missing) return std::nullopt;
    loaded["published_file_id"] = item;
    return loaded;
}

bool LocalSteamClient::saveItem(const json& item) const {
    const fs::path folder = itemFolder(idField(item, "published_file_id"));
    std::error_code ec;
    fs::create_directories(folder, ec);
    return writeJson(folder / "item.json", item);
}

std::vector<json> LocalSteamClient::allItems() const {
    std::vector<json> items;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(folder_) / "workshop", ec), end; !ec && it != end;
         it.increment(ec)) {
        SteamItemId id = 0;
        if (!parseId(it->path().filename().string(), id)) continue;
        if (auto item = loadItem(id)) items.push_back(std::move(*item));
    }
    return items;
}

json LocalSteamClient::itemDetails(const json& item) const {
    const SteamItemId id = idField(item, "published_file_id");
    const SteamUserId owner = idField(item, "owner");
    return {
        {"published_file_id", id},
        {"title", textField(item, "title")},
        {"description", textField(item, "description")},
        {"tags", tagsField(item)},
        {"steam_id_owner", owner},
        {"account_id_owner", owner & 0xffffffffull},
        {"handle_preview_file", textField(item, "preview").empty() ? SteamHandle(0) : SteamHandle(id)},
        {"score", numberField(item, "score", 0)},
        {"visibility", static_cast<int>(numberField(item, "visibility", 2))},
        {"time_created", static_cast<std::int64_t>(numberField(item, "time_created", 0))},
        {"time_updated", static_cast<std::int64_t>(numberField(item, "time_updated", 0))},
        {"file_size", folderSize(fs::path(itemFolder(id)) / "content")},
    };
}

// ---------------------------------------------------------------- publishing

SteamRequestId LocalSteamClient::createItem(std::uint32_t appId, int fileType) {
    if (!ready_) return 0;
    if (appId != appId_) return answerLater("ugc_create_item", {{"result", kResultBadArgument}});
    SteamItemId id = 1;
    for (const json& item : allItems()) id = std::max(id, idField(item, "published_file_id") + 1);
    // Private and empty until an update is submitted, as on Steam.
    const json item = {
        {"published_file_id", id}, {"app_id", appId},   {"file_type", fileType},
        {"owner", userId_},        {"title", ""},       {"description", ""},
        {"tags", json::array()},   {"visibility", 2},   {"score", 0.0},
        {"preview", ""},           {"revision", 0},     {"change_note", ""},
        {"time_created", now()},   {"time_updated", 0},
    };
    if (!saveItem(item)) return answerLater("ugc_create_item", {{"result", kResultFail}});
    return answerLater(
        "ugc_create_item",
        {{"result", kResultOk}, {"published_file_id", id}, {"legal_agreement_required", false}});
}

SteamHandle LocalSteamClient::startItemUpdate(std::uint32_t appId, SteamItemId item) {
    if (!ready_ || appId != appId_ || !loadItem(item)) return 0;
    const SteamHandle handle = nextHandle_++;
    updates_[handle].item = item;
    return handle;
}

LocalSteamClient::PendingUpdate* LocalSteamClient::pendingUpdate(SteamHandle update) {
    const auto it = updates_.find(update);
    return it == updates_.end() || it->second.submitted ? nullptr : &it->second;
}

template <class T>
bool LocalSteamClient::setPending(SteamHandle update, std::optional<T> PendingUpdate::*field,
                                  const T& value) {
    PendingUpdate* pending = pendingUpdate(update);
    if (pending) pending->*field = value;
    return pending;
}

bool LocalSteamClient::setItemTitle(SteamHandle update, const std::string& title) {
    return setPending(update, &PendingUpdate::title, title);
}

bool LocalSteamClient::setItemDescription(SteamHandle update, const std::string& description) {
    return setPending(update, &PendingUpdate::description, description);
}

bool LocalSteamClient::setItemVisibility(SteamHandle update, int visibility) {
    PendingUpdate* pending = pendingUpdate(update);
    if (!pending || visibility < 0 || visibility > 2) return false;
    pending->visibility = visibility;
    return true;
}

bool LocalSteamClient::setItemTags(SteamHandle update, const std::vector<std::string>& tags) {
    return setPending(update, &PendingUpdate::tags, tags);
}

bool LocalSteamClient::setItemPreview(SteamHandle update, const std::string& imagePath) {
    return setPending(update, &PendingUpdate::preview, imagePath);
}

bool LocalSteamClient::setItemContent(SteamHandle update, const std::string& folderPath) {
    return setPending(update, &PendingUpdate::content, folderPath);
}

bool LocalSteamClient::applyUpdate(const PendingUpdate& update, const std::string& changeNote) {
    std::optional<json> item = loadItem(update.item);
    if (!item) return false;
    const fs::path folder = itemFolder(update.item);
    std::error_code ec;
    // Everything is checked before anything changes: an update beyond a
    // limit leaves the item as it was.
    std::string why;
    std::vector<fs::path> content;
    if (update.title && characterCount(*update.title) > kTitleCharacters) why = "the title is longer than 128 characters";
    else if (update.description && characterCount(*update.description) > kDescriptionCharacters)
        why = "the description is longer than 8000 characters";
    else if (update.preview && (fs::is_symlink(*update.preview, ec) || !fs::is_regular_file(*update.preview, ec)))
        why = "the preview " + *update.preview + " is not a file";
    else if (update.preview && fs::file_size(*update.preview, ec) > kPreviewBytes)
        why = "the preview is larger than 1 MiB";
    else if (update.content) contentWithinLimits(*update.content, content, why);
    if (!why.empty()) {
        steamDiagnostic("update of item " + std::to_string(update.item) + " refused: " + why);
        return false;
    }
    if (update.content) {
        // Copied beside the item's content first, so a failed copy keeps the old.
        const fs::path fresh = folder / "content.new";
        if (!copyContent(*update.content, content, fresh)) {
            fs::remove_all(fresh, ec);
            steamDiagnostic("cannot copy the content of item " + std::to_string(update.item));
            return false;
        }
        fs::remove_all(folder / "content", ec);
        fs::rename(fresh, folder / "content", ec);
        if (ec) return false;
    }
    if (update.title) (*item)["title"] = *update.title;
    if (update.description) (*item)["description"] = *update.description;
    if (update.visibility) (*item)["visibility"] = *update.visibility;
    if (update.tags) (*item)["tags"] = *update.tags;
    if (update.preview) {
        std::string extension = fs::path(*update.preview).extension().string();
        if (extension.empty()) extension = ".png";
        const std::string name = "preview" + extension;
        const std::string old = textField(*item, "preview");
        if (!copyFileOver(*update.preview, folder / name)) return false;
        if (!old.empty() && old != name) fs::remove(folder / old, ec);
        (*item)["preview"] = name;
    }
    (*item)["revision"] = static_cast<std::int64_t>(numberField(*item, "revision", 0)) + 1;
    (*item)["change_note"] = changeNote;
    (*item)["time_updated"] = now();
    return saveItem(*item);
}

SteamRequestId LocalSteamClient::submitItemUpdate(SteamHandle update, const std::string& changeNote) {
    PendingUpdate* pending = pendingUpdate(update);
    if (!pending) return 0;
    // One copy into an item at a time: an earlier one of the same item ends first.
    for (Copying& c : copying_)
        if (updates_[c.update].item == pending->item) c.done.wait();
    pending->submitted = true;
    pending->submitRequest = nextRequest_++;
    // The copy into the folder runs beside the game: a level and its preview
    // may take longer than a frame to write. It touches only the item's files.
    copying_.push_back({update, pending->submitRequest,
                        std::async(std::launch::async, [this, copy = *pending, changeNote] {
                            return applyUpdate(copy, changeNote);
                        })});
    return pending->submitRequest;
}

bool LocalSteamClient::itemUpdateProgress(SteamHandle update, json& info) {
    const auto it = updates_.find(update);
    if (it == updates_.end()) return false;
    const PendingUpdate& pending = it->second;
    // Until its answer is out the update is "committing".
    const bool committing =
        pending.submitted &&
        (std::any_of(copying_.begin(), copying_.end(), [&](const Copying& c) { return c.update == update; }) ||
         std::any_of(waiting_.begin(), waiting_.end(), [&](const json& a) {
             return a.value("id", SteamRequestId(0)) == pending.submitRequest;
         }));
    info["status_code"] = committing ? 5 : 0;
    info["status_string"] = committing ? "committing changes" : "invalid";
    info["bytes_processed"] = pending.submitted ? pending.bytesTotal : 0;
    info["bytes_total"] = pending.bytesTotal;
    return true;
}

// ---------------------------------------------------------------- browsing

SteamHandle LocalSteamClient::createQueryAllItems(int ranking, int matchType, int page) {
    if (!ready_ || page < 1) return 0;
    const SteamHandle handle = nextHandle_++;
    queries_[handle] = {ranking, page};
    return handle;
}

SteamRequestId LocalSteamClient::sendQuery(SteamHandle query) {
    const auto it = queries_.find(query);
    if (it == queries_.end()) return 0;
    const Query request = it->second;
    queries_.erase(it);  // a query handle is used once

    // Only items that were published as public are listed.
    std::vector<json> items;
    for (json& item : allItems())
        if (numberField(item, "visibility", 2) == 0 && numberField(item, "revision", 0) > 0)
            items.push_back(std::move(item));
    const auto newer = [](const json& a, const json& b) {
        return numberField(a, "time_updated", 0) > numberField(b, "time_updated", 0) ||
               (numberField(a, "time_updated", 0) == numberField(b, "time_updated", 0) &&
                idField(a, "published_file_id") > idField(b, "published_file_id"));
    };
    std::stable_sort(items.begin(), items.end(), [&](const json& a, const json& b) {
        if (request.ranking == kRankByTrend && numberField(a, "score", 0) != numberField(b, "score", 0))
            return numberField(a, "score", 0) > numberField(b, "score", 0);
        return newer(a, b);
    });

    json results = json::array();
    const size_t first = (static_cast<size_t>(request.page) - 1) * kResultsPerPage;
    for (size_t i = first; i < items.size() && i < first + kResultsPerPage; ++i)
        results.push_back(itemDetails(items[i]));
    return answerLater("ugc_query", {{"result", kResultOk},
                                     {"num_results", results.size()},
                                     {"total_matching", items.size()},
                                     {"cached_data", false},
                                     {"results_list", results}});
}

SteamRequestId LocalSteamClient::download(SteamHandle content, const std::string& destPath) {
    if (!ready_) return 0;
    const std::optional<json> item = loadItem(content);
    const std::string preview = item ? textField(*item, "preview") : std::string();
    json answer = {{"ugc_handle", content}, {"original_filename", preview}};
    if (!preview.empty() && copyFileOver(fs::path(itemFolder(content)) / preview, destPath)) {
        answer["result"] = kResultOk;
        answer["dest_filename"] = destPath;
    } else {
        answer["result"] = kResultNotFound;
        answer["dest_filename"] = "";
    }
    return answerLater("ugc_download", std::move(answer));
}

SteamRequestId LocalSteamClient::requestUserPersonaName(SteamUserId user) {
    if (!ready_) return 0;
    std::string name = "[unknown]";
    if (user == userId_) name = personaName_;
    else if (const auto known = users_.find(user); known != users_.end()) name = known->second;
    return answerLater("user_persona_name", {{"steamid", user}, {"persona_name", name}});
}

// ---------------------------------------------------------------- subscriptions

bool LocalSteamClient::saveSubscriptions() const {
    std::error_code ec;
    fs::create_directories(fs::path(folder_) / "workshop", ec);
    return writeJson(fs::path(folder_) / "workshop" / "subscribed.json", json(subscribed_));
}

bool LocalSteamClient::subscribedItems(std::vector<SteamItemId>& items) {
    if (!ready_) return false;
    items.insert(items.end(), subscribed_.begin(), subscribed_.end());
    return true;
}

SteamRequestId LocalSteamClient::subscribeItem(SteamItemId item) {
    if (!ready_) return 0;
    int result = kResultNotFound;
    if (loadItem(item)) {
        subscribed_.insert(item);
        result = saveSubscriptions() ? kResultOk : kResultFail;
    }
    return answerLater("ugc_subscribe_item", {{"result", result}, {"published_file_id", item}});
}

SteamRequestId LocalSteamClient::unsubscribeItem(SteamItemId item) {
    if (!ready_) return 0;
    int result = kResultFail;
    if (subscribed_.erase(item) > 0) result = saveSubscriptions() ? kResultOk : kResultFail;
    return answerLater("ugc_unsubscribe_item", {{"result", result}, {"published_file_id", item}});
}

SteamRequestId LocalSteamClient::requestItemDetails(SteamItemId item, int maxAgeSeconds) {
    if (!ready_) return 0;
    const std::optional<json> found = loadItem(item);
    json answer = found ? itemDetails(*found) : json{{"published_file_id", item}};
    answer["result"] = found ? kResultOk : kResultNotFound;
    return answerLater("ugc_item_details", std::move(answer));
}

bool LocalSteamClient::isInstalled(SteamItemId item, std::uint64_t* bytes) const {
    std::error_code ec;
    const fs::path content = fs::path(itemFolder(item)) / "content";
    if (!ready_ || !subscribed_.count(item) || !fs::is_directory(content, ec)) return false;
    if (bytes) *bytes = folderSize(content);
    return true;
}

bool LocalSteamClient::itemInstallInfo(SteamItemId item, json& info) {
    std::uint64_t bytes = 0;
    if (!isInstalled(item, &bytes)) return false;
    info["size_on_disk"] = bytes;
    info["legacy_item"] = false;
    info["folder"] = (fs::path(itemFolder(item)) / "content").string();
    return true;
}

bool LocalSteamClient::itemUpdateInfo(SteamItemId item, json& info) {
    if (!ready_ || !subscribed_.count(item) || !loadItem(item)) return false;
    std::uint64_t bytes = 0;
    isInstalled(item, &bytes);
    // Everything is local, so an item is always fully "downloaded".
    info["needs_update"] = false;
    info["is_downloading"] = false;
    info["bytes_downloaded"] = bytes;
    info["bytes_total"] = bytes;
    return true;
}

// ---------------------------------------------------------------- factory

std::unique_ptr<SteamClient> makeSteamClient(const std::string& setting, const std::string& folder,
                                             SteamEventSink sink) {
    if (setting.empty() || setting == "local")
        return std::make_unique<LocalSteamClient>(folder, std::move(sink));
    if (setting != "off")
        steamDiagnostic("unknown Steam setting \"" + setting + "\" (use local or off); Steam is off");
    return std::make_unique<NoSteamClient>();
}

namespace {

// The world's Steam client and the answers it gave since the last pump.
struct SteamState {
    std::unique_ptr<SteamClient> client = std::make_unique<NoSteamClient>();
    std::vector<nlohmann::json> answers;  // collected during pump()
};

SteamState& steam(Game& g) { return g.services().get<SteamState>(); }

}  // namespace

void pumpSteam(Game& g) {
    SteamState& s = steam(g);
    s.client->pump();
    std::vector<nlohmann::json> ready;
    ready.swap(s.answers);
    for (nlohmann::json& answer : ready)
        g.postAsync(
            AsyncEvent{AsyncEvent::Type::Steam, std::make_shared<const nlohmann::json>(std::move(answer))});
}

SteamClient& steamClient(Game& g) { return *steam(g).client; }

// The sink only collects: answers reach the game at its next frame pump.
SteamEventSink steamAnswerSink(Game& g) {
    SteamState* s = &steam(g);
    return [s](const nlohmann::json& answer) { s->answers.push_back(answer); };
}

void useSteamClient(Game& g, std::unique_ptr<SteamClient> client) {
    SteamState& s = steam(g);
    s.client = client ? std::move(client) : std::make_unique<NoSteamClient>();
    s.answers.clear();
}

}  // namespace bh
