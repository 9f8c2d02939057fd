#include "game/editor/Obj_SteamDownloadTry.h"

#include <cstdio>

#include "engine/diagnostics.h"
#include "game/base/build_settings.h"
#include "game/base/steam_client.h"
#include "game/editor/workshop.h"

namespace bh {

BH_ROOT_KIND(Obj_SteamDownloadTry, "Spr_Button_SteamDownloadTry", -20, false);

namespace {
constexpr const char* kDownloadTryFont = "Font_LevelSelectScores";
constexpr double kDetailsX = 400, kUpdateX = 600;

// A value of an info map as a text: a text as it is, anything else as JSON.
std::string infoText(const nlohmann::json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end()) return "";
    return it->is_string() ? shownLine(it->get<std::string>()) : it->dump();
}

std::string shownNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

void Obj_SteamDownloadTry::onCreate() {
    SteamClient& steam = steamClient(game());
    SubscribedOk = steam.subscribedItems(subscribed_);
    subscribedCount_ = steam.numSubscribedItems();
    if (subscribed_.size() > kMostListed) subscribed_.resize(kMostListed);
    Item = buildSettings(game()).workshopDownloadTesterItem;
}

void Obj_SteamDownloadTry::onClick() {
    if (Item == 0) {
        reportf(DiagLevel::Warning, "editor", "download tester: workshop_download_tester_item names no item\n");
        return;
    }
    SteamClient& steam = steamClient(game());
    DetailsRequest = std::uint64_t(steam.requestItemDetails(Item, kMaxAgeSeconds));
    install_ = nlohmann::json::object();
    update_ = nlohmann::json::object();
    steam.itemInstallInfo(Item, install_);
    UpdateInfoOk = steam.itemUpdateInfo(Item, update_);
}

void Obj_SteamDownloadTry::onAsync(const AsyncEvent& e) {
    if (e.type != AsyncEvent::Type::Steam || !e.payload) return;
    const nlohmann::json& answer = e.data();
    if (DetailsRequest == 0 || steamAnswerId(answer) != DetailsRequest || steamEventType(answer) != "ugc_item_details")
        return;
    DetailsRequest = 0;
    if (steamResult(answer) != workshop::kResultOk) return;
    Title = shownLine(steamTextField(answer, "title"));
    Description = shownLine(steamTextField(answer, "description"), 8000);
    tags_.clear();
    if (const auto tags = answer.find("tags"); tags != answer.end() && tags->is_array())
        for (const nlohmann::json& tag : *tags)
            if (tag.is_string() && tags_.size() < kMostListed) tags_.push_back(shownLine(tag.get<std::string>()));
    PreviewHandle = steamIdField(answer, "handle_preview_file");
    OwnerID = steamIdField(answer, "steam_id_owner");
    OwnerAccountID = steamIdField(answer, "account_id_owner");
    FileID = steamIdField(answer, "published_file_id");
    const auto score = answer.find("score");
    Score = score != answer.end() && score->is_number() ? score->get<double>() : 0;
}

void Obj_SteamDownloadTry::onDraw(Draw& d) {
    Entity::onDraw(d);
    d.setFont(kDownloadTryFont);
    d.setColor(kBlack);
    d.setAlign(HAlign::Left, VAlign::Top);
    d.text(x, y + 50, "Subscribed items " + std::to_string(subscribedCount_));
    d.text(x, y + 80, SubscribedOk ? "1" : "0");
    for (size_t i = 0; i < subscribed_.size(); ++i) d.text(x, y - 50 - 40.0 * double(i), std::to_string(subscribed_[i]));
    const std::string details[] = {
        Title,
        std::to_string(PreviewHandle),
        std::to_string(OwnerID),
        std::to_string(OwnerAccountID),
        "FileID: " + std::to_string(FileID),
        "File Score: " + shownNumber(Score),
        "MapSize: " + std::to_string(install_.size()),
    };
    for (int i = 0; i < 7; ++i) d.text(kDetailsX, 20.0 * (i + 1), details[i]);
    if (!install_.empty()) {
        d.text(kDetailsX, 160, "Size: " + infoText(install_, "size_on_disk"));
        d.text(kDetailsX, 180, "Legacy: " + infoText(install_, "legacy_item"));
        d.text(kDetailsX, 200, "Folder: " + infoText(install_, "folder"));
    }
    if (UpdateInfoOk) {
        d.text(kUpdateX, 15, "needs_update: " + infoText(update_, "needs_update"));
        d.text(kUpdateX, 30, "is_downloading: " + infoText(update_, "is_downloading"));
        d.text(kUpdateX, 45, "bytes_downloaded: " + infoText(update_, "bytes_downloaded"));
        d.text(kUpdateX, 60, "bytes_total: " + infoText(update_, "bytes_total"));
    }
}

void Obj_SteamDownloadTry::fields(FieldList& f) {
    f.add("Item", Item);
    f.add("DetailsRequest", DetailsRequest);
    f.add("SubscribedOk", SubscribedOk);
    f.add("UpdateInfoOk", UpdateInfoOk);
    f.add("Title", Title);
    f.add("PreviewHandle", PreviewHandle);
    f.add("OwnerID", OwnerID);
    f.add("OwnerAccountID", OwnerAccountID);
    f.add("FileID", FileID);
    f.add("Score", Score);
}

}  // namespace bh
