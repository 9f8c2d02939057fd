/*
 * Turns a shake request into view jitter and pad rumble, and limits how far the player can get
 * from the camera. shakeCamera sets a flag and a timer, the end update reads the flag each frame,
 * and the timer clears it and stops the rumble.
 */
#include "game/core/oCamera.h"

#include <algorithm>

namespace bh {

BH_ROOT_KIND(oCamera, "Spr_Camera", 0, false);

static void stopPadVibration(Game& g) {
    if (!g.isAndroid() && g.input.padIsConnected(0)) g.vibrate(0, 0, 0);
}

void oCamera::onCreate() {
    visible = false;
    screenShake = 0;
    Turned = 0;
    stopPadVibration(game());
}

void oCamera::follow(const Entity& player) {
    // A sprite 64 pixels wide would allow 32 - 8 = 24 pixels either way. Below 16 the bounds would
    // cross, which std::clamp forbids.
    double halfW = spriteWidth() / 2 - 8, halfH = spriteHeight() / 2 - 8;
    x = std::clamp((double)x, player.x - halfW, player.x + halfW);
    y = std::clamp((double)y, player.y - halfH, player.y + halfH);
}

void oCamera::onEndUpdate() {
    Game& g = game();
    // The angle is rebuilt from this base each frame, so the jitter never adds up.
    double upright = Turned ? 180 : 0;
    if (screenShake) {
        g.room().view.angle = upright + rng().range(-1, 1);
        if (!g.isAndroid() && g.input.padIsConnected(0)) g.vibrate(0, 0.5, 0.5);
    } else {
        g.room().view.angle = upright;
    }
}

void oCamera::onTimer(int slot) {
    if (slot != 0) return;
    screenShake = 0;
    stopPadVibration(game());
}

void oCamera::fields(FieldList& f) {
    f.add("screenShake", screenShake);
    f.add("Turned", Turned);
}

void shakeCamera(Game& g) {
    if (oCamera* c = g.first<oCamera>()) {
        c->setTimer(0, 8);
        c->screenShake = 1;
    }
}

void placeCameraForPlayer(Entity& player) {
    Game& g = player.game();
    // A suspended camera (the pause menu suspends everything) still counts:
    // the room never gets a second one.
    bool haveCamera = !g.all(kindOf<oCamera>(), true).empty();
    if (!haveCamera) g.create<oCamera>(player.x, player.y);
    View& v = g.room().view;
    // In a room narrower than the view the upper limit would be negative; max keeps it at 0, so
    // the clamp stays valid.
    v.x = std::clamp(player.x - v.portW / 2.0, 0.0, std::max(0.0, g.room().width - (double)v.portW));
    v.y = std::clamp(player.y - v.portH / 2.0 - 16, 0.0, std::max(0.0, g.room().height - (double)v.portH));
}

}  // namespace bh
