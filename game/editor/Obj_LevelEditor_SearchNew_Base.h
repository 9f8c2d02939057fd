// One workshop item in the browser: its id, title, owner, preview handle and
// score as the query answered, the owner's persona name and the preview
// picture once they arrive. One frame after it is made (when the browser has
// filled its fields) it asks for the preview, downloaded to
// "WorkshopTemp/PreviewImg_<id>.png" in the save folder, and for the owner's
// name. It draws, in black, the title, "Created by " and the name, the
// preview handle and the score, and at its left the preview scaled to
// 144 x 88 (Spr_LevelEditor_ImgPreview until the preview is in). Titles and
// names come from strangers: at most 128 characters on one line are kept.
// The preview is loaded only from the file this entry asked for, after a
// download Steam reports done (one entry's preview a frame, as decoding
// takes most of a frame), and only a PNG or JPEG of at most 1 MiB and
// 1024 x 1024 px (as many pixels, no side beyond 4096: the game's own
// 1280 x 720 screen pictures pass); it is freed when the entry or its room ends.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/game.h"

namespace bh {

class Obj_LevelEditor_SearchNew_Base : public Entity {
public:
    static constexpr double kPreviewWidth = 144, kPreviewHeight = 88;
    static constexpr double kPreviewLeft = 175;  // the preview's centre, left of the entry
    static constexpr int kPreviewsPerFrame = 1;  // decoded, among all entries

    std::uint64_t ID = 0, CreatorID = 0, PreviewFile = 0;
    std::string Title, StringName;
    double Rating = 0;
    int HasPreview = 0;
    std::uint64_t DownloadRequest = 0, NameRequest = 0;

    // Copies one result of a query answer; fields missing or of the wrong
    // type stay empty (with a diagnostic). False when `result` is no map.
    bool fill(const nlohmann::json& result);
    SpriteId preview() const { return preview_; }

    void onCreate() override;
    void onTimer(int slot) override;
    void onBeginUpdate() override;
    void onAsync(const AsyncEvent& e) override;
    void onDraw(Draw& d) override;
    void onDestroy() override;
    void onRoomEnd() override;
    void fields(FieldList& f) override;

private:
    void downloaded(const nlohmann::json& answer);
    void named(const nlohmann::json& answer);
    void freePreview();
    bool takeDecodeTurn();

    std::string previewPath_;  // where this entry asked the preview to go
    SpriteId preview_ = kNoSprite;
    bool loadWaiting_ = false;  // downloaded, to be decoded in its turn
};

}  // namespace bh
