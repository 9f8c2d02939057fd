#include "game/editor/Obj_SteamUploadTry.h"

#include <filesystem>

#include "engine/diagnostics.h"
#include "game/base/build_settings.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/base/steam_client.h"
#include "game/editor/workshop.h"

namespace bh {

BH_ROOT_KIND(Obj_SteamUploadTry, "Spr_Button_SteamUploadTry", -20, false);

namespace {
constexpr const char* kUploadTryFont = "Font_LevelSelectScores";
constexpr int kUploadTryKey = 'T';

// A value of a progress map as a text: a text as it is, anything else as JSON.
std::string progressText(const nlohmann::json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end()) return "";
    return it->is_string() ? shownLine(it->get<std::string>()) : it->dump();
}
}  // namespace

void Obj_SteamUploadTry::onCreate() {
    listenKeys();
    SteamClient& steam = steamClient(game());
    CreateRequest = std::uint64_t(steam.createItem(steam.appId(), workshop::kCommunityItem));
}

void Obj_SteamUploadTry::onAsync(const AsyncEvent& e) {
    if (e.type != AsyncEvent::Type::Steam || !e.payload) return;
    const nlohmann::json& answer = e.data();
    if (CreateRequest == 0 || steamAnswerId(answer) != CreateRequest || steamEventType(answer) != "ugc_create_item")
        return;
    CreateRequest = 0;
    const std::uint64_t item = steamIdField(answer, "published_file_id");
    if (steamResult(answer) == workshop::kResultOk && item != 0) globals(game()).Publish_ID = item;
    else reportf(DiagLevel::Warning, "editor", "upload tester: no item was made (result %d)\n", steamResult(answer));
}

void Obj_SteamUploadTry::onClick() {
    Game& g = game();
    const std::uint64_t item = globals(g).Publish_ID;
    if (item == 0) {  // never an update of item 0
        reportf(DiagLevel::Warning, "editor", "upload tester: no item yet; nothing is uploaded\n");
        return;
    }
    SteamClient& steam = steamClient(g);
    UpdateHandle = steam.startItemUpdate(steam.appId(), item);
    if (UpdateHandle == 0) {
        reportf(DiagLevel::Warning, "editor", "upload tester: Steam refused an update of item %llu\n",
                static_cast<unsigned long long>(item));
        return;
    }
    const std::filesystem::path saves = saveFile(g).folder();
    steam.setItemTitle(UpdateHandle, "My workshop item!");
    steam.setItemDescription(UpdateHandle, workshop::kDescription);
    steam.setItemVisibility(UpdateHandle, workshop::kVisibilityPublic);
    steam.setItemTags(UpdateHandle, {"Test", "New"});
    steam.setItemPreview(UpdateHandle, (saves / "Promo.jpg").string());
    steam.setItemContent(UpdateHandle, (saves / "WorkshopContent").string());
    steam.submitItemUpdate(UpdateHandle, workshop::kChangeNote);
    ShowProgress = true;
    setTimer(0, kPageDelay);
}

void Obj_SteamUploadTry::onTimer(int slot) {
    if (slot == 0) openWorkshopPage(game(), globals(game()).Publish_ID);
}

void Obj_SteamUploadTry::onKeyReleased(int code) {
    if (code != kUploadTryKey) return;
    const std::uint64_t item = buildSettings(game()).workshopUploadTesterItem;
    if (item != 0) steamClient(game()).unsubscribeItem(item);
}

void Obj_SteamUploadTry::onDraw(Draw& d) {
    Entity::onDraw(d);
    if (!ShowProgress) return;
    progress_ = nlohmann::json::object();
    steamClient(game()).itemUpdateProgress(UpdateHandle, progress_);
    d.setFont(kUploadTryFont);
    d.setColor(kWhite);
    d.setAlign(HAlign::Left, VAlign::Top);
    const std::string lines[] = {
        "Upload info for item: " + std::to_string(UpdateHandle),
        "status code: " + progressText(progress_, "status_code"),
        "status: " + progressText(progress_, "status_string"),
        "bytes processed: " + progressText(progress_, "bytes_processed"),
        "bytes total: " + progressText(progress_, "bytes_total"),
    };
    for (int i = 0; i < 5; ++i) d.text(kLinesX, kLineStep * i, lines[i]);
}

void Obj_SteamUploadTry::fields(FieldList& f) {
    f.add("CreateRequest", CreateRequest);
    f.add("UpdateHandle", UpdateHandle);
    f.add("ShowProgress", ShowProgress);
}

}  // namespace bh
