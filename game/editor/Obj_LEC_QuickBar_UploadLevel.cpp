#include "game/editor/Obj_LEC_QuickBar_UploadLevel.h"

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/screen_image.h"
#include "game/base/globals.h"
#include "game/editor/level_folder.h"
#include "game/editor/workshop.h"

namespace bh {

BH_ROOT_KIND(Obj_LEC_QuickBar_UploadLevel, "Spr_LEC_QuickBar_UploadLevel", -30, false);

namespace {
constexpr const char* kStatusFont = "Font_LevelSelectScores";
constexpr double kStatusRight = 120;  // the text ends this far left of the button's centre
constexpr Color kFailureColor{230, 60, 60};

}  // namespace

void Obj_LEC_QuickBar_UploadLevel::onCreate() {
    // Nothing is created on entering the room: an item is made at a level's
    // first upload, so visits that upload nothing leave no empty items.
    AppID = steamClient(game()).appId();
    onEndUpdate();
}

void Obj_LEC_QuickBar_UploadLevel::onEndUpdate() {
    const View& view = game().room().view;
    x = view.x + kScreenX;
    y = view.y + kScreenY;
}

void Obj_LEC_QuickBar_UploadLevel::fail(const std::string& why) {
    stage_ = Stage::Failed;
    Status = why;
    CreateRequest = SubmitRequest = 0;
    reportf(DiagLevel::Warning, "editor", "workshop upload: %s\n", why.c_str());
}

void Obj_LEC_QuickBar_UploadLevel::onClick() {
    if (stage_ == Stage::TakingPicture || stage_ == Stage::Creating || stage_ == Stage::Uploading) {
        Status = "Still uploading: wait for it to finish";
        return;
    }
    if (!steamClient(game()).isInitialised()) return fail("Steam is not running: nothing was uploaded");
    const std::string picture = workshopTempPath(game(), workshop::kPreviewFile);
    if (picture.empty()) return fail("No room for the preview: nothing was uploaded");
    stage_ = Stage::TakingPicture;
    Status = "Uploading...";
    waitedLongEnough_ = updateWentThrough_ = false;
    UploadItem = UpdateHandle = 0;
    // The picture is of this frame, written once it is drawn; the answer may
    // come after the room has ended, so it finds the button by its id.
    Game* g = &game();
    const int self = id;
    requestScreenImage(game(), picture, [g, self](bool written) {
        if (auto* button = dynamic_cast<Obj_LEC_QuickBar_UploadLevel*>(g->byId(self))) button->pictureTaken(written);
    });
}

void Obj_LEC_QuickBar_UploadLevel::pictureTaken(bool written) {
    if (stage_ != Stage::TakingPicture) return;
    if (!written) return fail("No picture of the screen could be made: nothing was uploaded");
    if (!Scr_LevelEditor_Saving(game())) return fail("The level could not be saved: nothing was uploaded");
    const std::uint64_t item = editorLevel(game()).workshopItem;
    if (item != 0) return startUpload(item);
    SteamClient& steam = steamClient(game());
    CreateRequest = std::uint64_t(steam.createItem(std::uint32_t(AppID), workshop::kCommunityItem));
    if (CreateRequest == 0) return fail("Steam made no workshop item: nothing was uploaded");
    stage_ = Stage::Creating;
}

void Obj_LEC_QuickBar_UploadLevel::onAsync(const AsyncEvent& e) {
    if (e.type != AsyncEvent::Type::Steam || !e.payload) return;
    const nlohmann::json& answer = e.data();
    const std::uint64_t request = steamAnswerId(answer);
    if (request == 0) return;
    const std::string type = steamEventType(answer);
    if (request == CreateRequest && type == "ugc_create_item") created(answer);
    else if (request == SubmitRequest && type == "ugc_item_update") submitted(answer);
}

void Obj_LEC_QuickBar_UploadLevel::created(const nlohmann::json& answer) {
    CreateRequest = 0;
    const std::uint64_t item = steamIdField(answer, "published_file_id");
    if (steamResult(answer) != workshop::kResultOk || item == 0)
        return fail("Steam made no workshop item (result " + std::to_string(steamResult(answer)) +
                    "): nothing was uploaded");
    globals(game()).Publish_ID = item;
    // The level keeps its item, so its next upload updates this one.
    editorLevel(game()).workshopItem = item;
    if (!Scr_LevelEditor_Saving(game()))
        reportf(DiagLevel::Warning, "editor", "workshop upload: item %llu is not kept with the level\n",
                static_cast<unsigned long long>(item));
    startUpload(item);
}

void Obj_LEC_QuickBar_UploadLevel::startUpload(std::uint64_t item) {
    Game& g = game();
    SteamClient& steam = steamClient(g);
    UploadItem = item;
    UpdateHandle = steam.startItemUpdate(std::uint32_t(AppID), item);
    if (UpdateHandle == 0) {
        // The item is gone from the workshop: the next upload makes a new one.
        editorLevel(g).workshopItem = 0;
        return fail("Workshop item " + std::to_string(item) + " is gone: upload again to make a new one");
    }
    const std::string content = levelFolderPath(g, globals(g).LevelEditorSaveName);
    bool set = steam.setItemTitle(UpdateHandle, shownLine(globals(g).LevelEditorSaveName));
    set = steam.setItemDescription(UpdateHandle, workshop::kDescription) && set;
    set = steam.setItemVisibility(UpdateHandle, workshop::kVisibilityPublic) && set;
    set = steam.setItemTags(UpdateHandle, {"Test", "New"}) && set;
    set = steam.setItemPreview(UpdateHandle, workshopTempPath(g, workshop::kPreviewFile)) && set;
    set = steam.setItemContent(UpdateHandle, content) && set;
    if (!set) return fail("Steam refused the item's details: nothing was uploaded");
    SubmitRequest = std::uint64_t(steam.submitItemUpdate(UpdateHandle, workshop::kChangeNote));
    if (SubmitRequest == 0) return fail("Steam did not take the upload");
    stage_ = Stage::Uploading;
    setTimer(0, kPageDelay);
}

void Obj_LEC_QuickBar_UploadLevel::submitted(const nlohmann::json& answer) {
    SubmitRequest = 0;
    // Only an update Steam took opens the page: a failed one must not look
    // like a success.
    if (steamResult(answer) != workshop::kResultOk)
        return fail("The upload failed (Steam result " + std::to_string(steamResult(answer)) + ")");
    updateWentThrough_ = true;
    openPageWhenDue();
}

void Obj_LEC_QuickBar_UploadLevel::onTimer(int slot) {
    if (slot != 0 || stage_ != Stage::Uploading) return;
    waitedLongEnough_ = true;
    openPageWhenDue();
}

void Obj_LEC_QuickBar_UploadLevel::openPageWhenDue() {
    if (!waitedLongEnough_ || !updateWentThrough_) return;
    stage_ = Stage::Done;
    Status = "Uploaded";
    openWorkshopPage(game(), UploadItem);
}

void Obj_LEC_QuickBar_UploadLevel::onDraw(Draw& d) {
    Entity::onDraw(d);
    if (Status.empty()) return;
    d.setFont(kStatusFont);
    d.setColor(stage_ == Stage::Failed ? kFailureColor : kWhite);
    d.setAlign(HAlign::Right, VAlign::Middle);
    d.text(x - kStatusRight, y, Status);
}

void Obj_LEC_QuickBar_UploadLevel::fields(FieldList& f) {
    f.add("AppID", AppID);
    f.add("CreateRequest", CreateRequest);
    f.add("UpdateHandle", UpdateHandle);
    f.add("SubmitRequest", SubmitRequest);
    f.add("UploadItem", UploadItem);
    f.add("Status", Status);
}

}  // namespace bh
