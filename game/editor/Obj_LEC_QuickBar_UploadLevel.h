// The edit room's upload button: publishes the level being edited as a
// workshop item. Released over it, it takes a picture of the screen (the
// item's preview, "WorkshopTemp/PreviewImg.png" in the save folder), saves
// the level (Scr_LevelEditor_Saving), and then updates the level's workshop
// item, creating it at the level's first upload (its id is kept in the
// level's level.tmj, so a level is always one item however often it is
// uploaded): title = the level's name, the fixed description, public,
// tags "Test" and "New", the picture, the level's folder, change note
// "Version 1.2". The item's page opens once Steam has answered that the
// update went through, and not before 50 frames after the release; a failure
// at any step is said in a short text beside the button and opens nothing.
// It stands at the bottom right of the screen however the view scrolls.
#pragma once

#include <cstdint>
#include <string>

#include "game/base/steam_client.h"
#include "game/ui/menu_button.h"

namespace bh {

class Obj_LEC_QuickBar_UploadLevel : public MenuButton {
public:
    static constexpr double kScreenX = 1140, kScreenY = 660;  // where it stands on the screen
    static constexpr int kPageDelay = 50;                      // frames from the release to the page

    enum class Stage { Idle, TakingPicture, Creating, Uploading, Done, Failed };

    std::uint64_t AppID = 0, CreateRequest = 0, UpdateHandle = 0, SubmitRequest = 0;
    std::uint64_t UploadItem = 0;  // the item this upload goes to
    std::string Status;            // the text beside the button

    Stage stage() const { return stage_; }

    void onCreate() override;
    void onEndUpdate() override;
    void onTimer(int slot) override;
    void onAsync(const AsyncEvent& e) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

protected:
    void onClick() override;

private:
    void pictureTaken(bool written);
    void created(const nlohmann::json& answer);
    void startUpload(std::uint64_t item);
    void submitted(const nlohmann::json& answer);
    void openPageWhenDue();
    void fail(const std::string& why);

    Stage stage_ = Stage::Idle;
    bool waitedLongEnough_ = false, updateWentThrough_ = false;
};

}  // namespace bh
