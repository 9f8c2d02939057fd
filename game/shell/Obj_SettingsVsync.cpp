#include "game/shell/Obj_SettingsVsync.h"

#include "game/base/player_settings.h"

namespace bh {

BH_ROOT_KIND(Obj_SettingsVsync, "Spr_Button_Vsync", -20, false);

namespace {
constexpr int kOffFrame = 0, kOnFrame = 1;
}

void Obj_SettingsVsync::onCreate() {
    if (game().isAndroid()) destroy();
    animSpeed = 0;
}

void Obj_SettingsVsync::onBeginUpdate() { frame = playerSettings(game()).vsync ? kOnFrame : kOffFrame; }

void Obj_SettingsVsync::onClick() {
    PlayerSettings& s = playerSettings(game());
    s.vsync = !s.vsync;
    applyWindow(game());
    savePlayerSettings(game());
    frame = s.vsync ? kOnFrame : kOffFrame;
}

}  // namespace bh
