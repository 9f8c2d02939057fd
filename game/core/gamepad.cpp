#include "game/core/gamepad.h"

#include "engine/game.h"

namespace bh {

void Scr_GamePad_Initalize(Game& g) {
    if (g.isAndroid() || !g.input.padIsConnected(0)) return;
    g.input.simulateRelease(key::A);
    g.input.simulateRelease(key::D);
    g.input.simulateRelease(key::Space);
}

static void holdWhileHeld(Input& in, PadButton b, int code) {
    if (in.padHeld(0, b)) in.simulatePress(code);
    else if (in.padReleased(0, b)) in.simulateRelease(code);
}

void Scr_GamePad_Simulate(Game& g) {
    Input& in = g.input;
    if (g.isAndroid() || !in.padIsConnected(0)) return;
    holdWhileHeld(in, PadButton::DpLeft, key::A);
    holdWhileHeld(in, PadButton::DpRight, key::D);
    if (in.padPressed(0, PadButton::A)) in.simulatePress(key::Space);
    if (in.padReleased(0, PadButton::A)) in.simulateRelease(key::Space);
}

}  // namespace bh
