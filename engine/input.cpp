#include "engine/input.h"

namespace bh {

void Input::keyDown(int code) {
    if (!valid(code)) return;
    if (!keys[code]) pressedNow[code] = true;
    keys[code] = true;
    last = code;
}

void Input::keyUp(int code) {
    if (!valid(code)) return;
    if (keys[code]) releasedNow[code] = true;
    keys[code] = false;
}

void Input::simulatePress(int code) {
    if (!valid(code)) return;
    if (!keys[code]) pressedNow[code] = true;
    keys[code] = true;
}

void Input::simulateRelease(int code) {
    if (!valid(code)) return;
    if (keys[code]) releasedNow[code] = true;
    keys[code] = false;
}

void Input::mouseButton(MouseButton b, bool down) {
    int i = (int)b;
    if (down && !mouse[i]) mousePressedNow[i] = true;
    if (!down && mouse[i]) mouseReleasedNow[i] = true;
    mouse[i] = down;
}

void Input::padConnected(int pad, bool connected) {
    if (pad < 0 || pad >= 4) return;
    pads[pad] = Pad{};
    pads[pad].connected = connected;
}

void Input::padButton(int pad, PadButton b, bool down) {
    if (pad < 0 || pad >= 4 || !pads[pad].connected) return;
    Pad& p = pads[pad];
    int i = (int)b;
    if (down && !p.held[i]) p.pressed[i] = true;
    if (!down && p.held[i]) p.released[i] = true;
    p.held[i] = down;
}

bool Input::padHeld(int pad, PadButton b) const {
    return padIsConnected(pad) && pads[pad].held[(int)b];
}
bool Input::padPressed(int pad, PadButton b) const {
    return padIsConnected(pad) && pads[pad].pressed[(int)b];
}
bool Input::padReleased(int pad, PadButton b) const {
    return padIsConnected(pad) && pads[pad].released[(int)b];
}

int Input::addVirtualKey(double x, double y, double w, double h, int keyCode) {
    virtualKeys.push_back({x, y, w, h, keyCode});
    return (int)virtualKeys.size() - 1;
}

// A touch or the left button inside an on-screen key holds that key.
void Input::applyVirtualKeys() {
    if (virtualKeys.empty()) return;
    std::array<bool, key::Count> want{};
    if (mouse[(int)MouseButton::Left])
        for (const VirtualKey& v : virtualKeys)
            if (screenX >= v.x && screenX < v.x + v.w && screenY >= v.y && screenY < v.y + v.h)
                want[v.keyCode] = true;
    for (int c = 0; c < key::Count; ++c) {
        if (want[c] && !heldByVirtual[c]) keyDown(c);
        if (!want[c] && heldByVirtual[c]) keyUp(c);
        heldByVirtual[c] = want[c];
    }
}

void Input::beginFrame() { applyVirtualKeys(); }

void Input::endFrame() {
    pressedNow.fill(false);
    releasedNow.fill(false);
    mousePressedNow.fill(false);
    mouseReleasedNow.fill(false);
    for (Pad& p : pads) {
        p.pressed.fill(false);
        p.released.fill(false);
    }
}

}  // namespace bh
