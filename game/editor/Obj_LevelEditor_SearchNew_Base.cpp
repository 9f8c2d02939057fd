#include "game/editor/Obj_LevelEditor_SearchNew_Base.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/runtime_image.h"
#include "game/base/steam_client.h"
#include "game/editor/workshop.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelEditor_SearchNew_Base, "Spr_LevelEditor_SearchNew_Base", -10, false);

namespace {
constexpr const char* kEntryFont = "Font_LevelSelectScores";
constexpr const char* kEntryPlaceholder = "Spr_LevelEditor_ImgPreview";
constexpr double kEntryTextLeft = 100;
constexpr double kEntryTitleAbove = 50, kEntryNameAbove = 30, kEntryHandleAbove = 10, kEntryScoreBelow = 10;
// What a downloaded preview may be before it is decoded: 1 MiB, and the
// pixels of 1024 x 1024 (so the game's own 1280 x 720 screen pictures pass).
constexpr ImageLimits kEntryPreviewLimits{1u << 20, 1024 * 1024, 4096};

void entryDiagnostic(std::uint64_t item, const std::string& what) {
    reportf(DiagLevel::Warning, "editor", "workshop entry %llu: %s\n", static_cast<unsigned long long>(item),
            what.c_str());
}

std::string shownScore(double score) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", score);
    return text;
}
}  // namespace

bool Obj_LevelEditor_SearchNew_Base::fill(const nlohmann::json& result) {
    if (!result.is_object()) {
        entryDiagnostic(0, "the result is not a map; shown empty");
        return false;
    }
    ID = steamIdField(result, "published_file_id");
    Title = shownLine(steamTextField(result, "title"));
    CreatorID = steamIdField(result, "steam_id_owner");
    PreviewFile = steamIdField(result, "handle_preview_file");
    const auto score = result.find("score");
    Rating = score != result.end() && score->is_number() ? score->get<double>() : 0;
    for (const char* key : {"published_file_id", "title", "steam_id_owner", "handle_preview_file", "score"})
        if (!result.contains(key)) entryDiagnostic(ID, std::string("the result has no \"") + key + "\"");
    return true;
}

void Obj_LevelEditor_SearchNew_Base::onCreate() {
    animSpeed = 0;  // frame 0, no animation
    frame = 0;
    setTimer(0, 1);  // the browser fills the fields after the entry is made
}

void Obj_LevelEditor_SearchNew_Base::onTimer(int slot) {
    if (slot != 0) return;
    SteamClient& steam = steamClient(game());
    if (PreviewFile != 0 && ID != 0) {
        // The file is named from the id as a number, never from the answer's text.
        previewPath_ = workshopTempPath(game(), "PreviewImg_" + std::to_string(ID) + ".png");
        if (!previewPath_.empty()) DownloadRequest = std::uint64_t(steam.download(PreviewFile, previewPath_));
    }
    if (CreatorID != 0) NameRequest = std::uint64_t(steam.requestUserPersonaName(CreatorID));
}

void Obj_LevelEditor_SearchNew_Base::onAsync(const AsyncEvent& e) {
    if (e.type != AsyncEvent::Type::Steam || !e.payload) return;
    const nlohmann::json& answer = e.data();
    const std::uint64_t request = steamAnswerId(answer);
    if (request == 0) return;
    const std::string type = steamEventType(answer);
    if (request == DownloadRequest && type == "ugc_download") downloaded(answer);
    else if (request == NameRequest && type == "user_persona_name") named(answer);
}

void Obj_LevelEditor_SearchNew_Base::downloaded(const nlohmann::json& answer) {
    DownloadRequest = 0;
    if (steamResult(answer) != workshop::kResultOk)
        return entryDiagnostic(ID, "the preview's download failed (result " + std::to_string(steamResult(answer)) + ")");
    // Only the file this entry asked for is read, whatever path the answer names.
    if (steamTextField(answer, "dest_filename") != previewPath_)
        return entryDiagnostic(ID, "the download names another file; the preview is not loaded");
    loadWaiting_ = true;
}

// Decoding a preview takes most of a frame in software: the entries take
// turns, one preview a frame, so 50 answers at once do not stall one frame.
bool Obj_LevelEditor_SearchNew_Base::takeDecodeTurn() {
    struct PreviewTurns {
        long long frame = -1;
        int taken = 0;
    };
    PreviewTurns& turns = game().services().get<PreviewTurns>();
    if (turns.frame != game().frameNumber()) turns = {game().frameNumber(), 0};
    if (turns.taken >= kPreviewsPerFrame) return false;
    ++turns.taken;
    return true;
}

void Obj_LevelEditor_SearchNew_Base::onBeginUpdate() {
    if (!loadWaiting_ || !takeDecodeTurn()) return;
    loadWaiting_ = false;
    std::string why;
    const SpriteId loaded = loadImage(game(), previewPath_, kEntryPreviewLimits, why);
    if (loaded == kNoSprite) return entryDiagnostic(ID, "the preview is not shown: " + why);
    freePreview();
    preview_ = loaded;
    HasPreview = 1;
}

void Obj_LevelEditor_SearchNew_Base::named(const nlohmann::json& answer) {
    NameRequest = 0;
    const std::uint64_t who = steamIdField(answer, "steamid");
    if (who != 0 && who != CreatorID) return entryDiagnostic(ID, "the name answer is for another player");
    StringName = shownLine(steamTextField(answer, "persona_name"));
}

void Obj_LevelEditor_SearchNew_Base::onDraw(Draw& d) {
    Entity::onDraw(d);
    d.setFont(kEntryFont);
    d.setColor(kBlack);
    d.setAlign(HAlign::Left, VAlign::Top);
    const double left = x - kEntryTextLeft;
    d.text(left, y - kEntryTitleAbove, Title);
    d.text(left, y - kEntryNameAbove, "Created by " + StringName);
    d.text(left, y - kEntryHandleAbove, std::to_string(PreviewFile));
    d.text(left, y + kEntryScoreBelow, shownScore(Rating));
    const double cx = x - kPreviewLeft;
    if (preview_ == kNoSprite) {
        d.sprite(kEntryPlaceholder, 0, cx, y);
        return;
    }
    // Scaled to 144 x 88 about its centre (a loaded image's origin is its top left).
    const SpriteInfo& picture = game().assets.info(preview_);
    d.sprite(preview_, 0, cx - kPreviewWidth / 2, y - kPreviewHeight / 2, kPreviewWidth / picture.width,
             kPreviewHeight / picture.height);
}

void Obj_LevelEditor_SearchNew_Base::freePreview() {
    if (preview_ == kNoSprite) return;
    freeImage(game(), preview_);
    preview_ = kNoSprite;
    HasPreview = 0;
}

void Obj_LevelEditor_SearchNew_Base::onDestroy() { freePreview(); }
void Obj_LevelEditor_SearchNew_Base::onRoomEnd() { freePreview(); }

void Obj_LevelEditor_SearchNew_Base::fields(FieldList& f) {
    f.add("ID", ID);
    f.add("Title", Title);
    f.add("CreatorID", CreatorID);
    f.add("PreviewFile", PreviewFile);
    f.add("Rating", Rating);
    f.add("StringName", StringName);
    f.add("HasPreview", HasPreview);
    f.add("DownloadRequest", DownloadRequest);
    f.add("NameRequest", NameRequest);
}

}  // namespace bh
