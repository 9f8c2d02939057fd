#include "engine/input.h"

namespace bh {

KeyMap identityKeyMap() {
    KeyMap m;
    for (int c = 0; c < key::Count; ++c) m[c] = c;
    return m;
}

// The listener hears each device key's changes (without a map: each change
// of what the game sees, as it always has).
void Input::keyDown(int code) {
    if (!valid(code)) return;
    const int k = gameKeyOf(code);
    if (!(mapped ? deviceKeys[code] : keys[code])) tell([&](InputListener& l) { l.key(code, true); });
    if (!deviceKeys[code]) devicePressedNow[code] = true;
    deviceKeys[code] = true;
    if (k >= 0) setKey(k, true);
}

void Input::keyUp(int code) {
    if (!valid(code)) return;
    const int k = gameKeyOf(code);
    if ((mapped ? deviceKeys[code] : keys[code])) tell([&](InputListener& l) { l.key(code, false); });
    deviceKeys[code] = false;
    // Two keys bound to one action: the action stays held while either is.
    if (k >= 0 && !(mapped && deviceHoldsGameKey(k))) setKey(k, false);
}

bool Input::deviceHoldsGameKey(int gameKey) const {
    for (int c = 0; c < key::Count; ++c)
        if (deviceKeys[c] && keyMap[c] == gameKey) return true;
    return false;
}

void Input::setKeyMap(const KeyMap& map) {
    // Let go quietly: a release edge here would act (pause, restart) on a
    // key the player never let go of.
    for (int c = 0; c < key::Count; ++c)
        if (deviceKeys[c] && valid(gameKeyOf(c)) && !heldByVirtual[gameKeyOf(c)]) keys[gameKeyOf(c)] = false;
    deviceKeys.fill(false);
    for (int c = 0; c < key::Count; ++c) keyMap[c] = valid(map[c]) ? map[c] : key::None;
    mapped = keyMap != identityKeyMap();
}

void Input::setKey(int code, bool down) {
    if (down) {
        // A repeated down event for a held key gives no second edge but still updates last.
        if (!keys[code]) pressedNow[code] = true;
        last = code;
    } else if (keys[code]) {
        releasedNow[code] = true;
    }
    keys[code] = down;
}

void Input::typed(const std::string& utf8) {
    if (!utf8.empty()) tell([&](InputListener& l) { l.typed(utf8); });
    typedBuffer += utf8;
}

// Unlike keyDown, this leaves last alone and does not tell the listener.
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
    if (mouse[i] != down) tell([&](InputListener& l) { l.mouseButton(b, down); });
    if (down && !mouse[i]) mousePressedNow[i] = true;
    if (!down && mouse[i]) mouseReleasedNow[i] = true;
    mouse[i] = down;
}

void Input::padConnected(int pad, bool connected) {
    if (pad < 0 || pad >= 4) return;
    if (pads[pad].connected != connected) tell([&](InputListener& l) { l.padConnected(pad, connected); });
    pads[pad] = Pad{};
    pads[pad].connected = connected;
}

void Input::padButton(int pad, PadButton b, bool down) {
    if (pad < 0 || pad >= 4 || !pads[pad].connected) return;
    Pad& p = pads[pad];
    int i = (int)b;
    if (p.held[i] != down) tell([&](InputListener& l) { l.padButton(pad, b, down); });
    if (down && !p.held[i]) p.pressed[i] = true;
    if (!down && p.held[i]) p.released[i] = true;
    p.held[i] = down;
}

bool Input::padHeld(int pad, PadButton b) const { return padIsConnected(pad) && pads[pad].held[(int)b]; }
bool Input::padPressed(int pad, PadButton b) const {
    return padIsConnected(pad) && pads[pad].pressed[(int)b];
}
bool Input::padReleased(int pad, PadButton b) const {
    return padIsConnected(pad) && pads[pad].released[(int)b];
}

// The handle is the index in virtualKeys, so the first key gets 0.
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
        // Only changes against heldByVirtual reach setKey, so a key held by the keyboard alone is
        // not released here.
        if (want[c] && !heldByVirtual[c]) setKey(c, true);
        if (!want[c] && heldByVirtual[c]) setKey(c, false);
        heldByVirtual[c] = want[c];
    }
}

void Input::beginFrame() { applyVirtualKeys(); }

void Input::endFrame() {
    wheelSteps = 0;
    pressedNow.fill(false);
    releasedNow.fill(false);
    devicePressedNow.fill(false);
    mousePressedNow.fill(false);
    mouseReleasedNow.fill(false);
    for (Pad& p : pads) {
        p.pressed.fill(false);
        p.released.fill(false);
    }
}

}  // namespace bh
