#include "game/shell/Obj_FullScreen.h"

#include "game/base/globals.h"
#include "game/base/save_file.h"

namespace bh {

BH_ROOT_KIND(Obj_FullScreen, "Spr_Button_FullScreen", -20, false);

namespace {
constexpr int kWindowFrame = 0, kFullScreenFrame = 1;
}

void Obj_FullScreen::onCreate() {
    if (game().isAndroid()) destroy();  // a phone has no window to switch
    animSpeed = 0;
}

void Obj_FullScreen::onBeginUpdate() {
    SaveAccess save(game());
    globals(game()).FullScreen = save.readReal("Config", "FullScreen", 0);
    save.close();
    frame = globals(game()).FullScreen == 0 ? kWindowFrame : kFullScreenFrame;
}

// Any value but 0 counts as full screen, so a stray value still switches back.
void Obj_FullScreen::onClick() {
    const bool goFull = globals(game()).FullScreen == 0;
    game().system().setFullScreen(goFull);
    globals(game()).FullScreen = goFull ? 1 : 0;
    SaveAccess save(game());
    save.write("Config", "FullScreen", globals(game()).FullScreen);
    save.close();
    frame = goFull ? kFullScreenFrame : kWindowFrame;
}

}  // namespace bh
