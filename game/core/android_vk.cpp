// The on-screen keys of Android: left, right and jump in the bottom corners.
#include "engine/game.h"
#include "game/base/globals.h"
#include "game/core/gamepad.h"

namespace bh {

namespace {

constexpr double kScreenW = kScreenWidth, kScreenH = kScreenHeight;
constexpr double kKeySize = 150;
constexpr double kKeysY = kScreenH - 165;
constexpr double kKeyAlpha = 0.45;

struct OnScreenKey {
    int Globals::*handle;
    double x;
    int keyCode;
    const char* image;
    int frame;
};

const OnScreenKey kKeys[] = {
    {&Globals::LeftKey, 50, key::A, "Spr_KeyDirection", 0},
    {&Globals::RightKey, 200, key::D, "Spr_KeyDirection", 1},
    {&Globals::JumpKey, kScreenW - 160, key::Space, "Spr_JumpKey", 0},
};

}  // namespace

void Scr_AndroidVK(Game& g, Draw& d) {
    if (!g.isAndroid()) return;
    d.setOverlaySize(kScreenW, kScreenH);
    for (const OnScreenKey& k : kKeys) {
        // Keys stay registered for the whole run; only a missing one is added.
        int& handle = globals(g).*k.handle;
        if (!g.input.virtualKeyExists(handle))
            handle = g.input.addVirtualKey(k.x, kKeysY, kKeySize, kKeySize, k.keyCode);
        d.sprite(k.image, k.frame, k.x, kKeysY, 1, 1, 0, kWhite, kKeyAlpha);
    }
}

}  // namespace bh
