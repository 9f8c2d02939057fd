#include "game/shell/Obj_SettingsKey.h"

#include <cctype>

#include "engine/diagnostics.h"
#include "engine/input_script.h"
#include "game/base/globals.h"
#include "game/base/player_settings.h"
#include "game/shell/settings_screen.h"

namespace bh {

BH_ROOT_KIND(Obj_SettingsKey, "Spr_Button_Key", -20, false);

namespace {
constexpr int kWaitingFrame = 1, kIdleFrame = 0;
constexpr Color kKeyTextColour{27, 20, 36};
constexpr size_t kLongText = 18;  // letters that fit the button at full size

int actionIndex(const std::string& name) {
    for (int a = 0; a < kActionCount; ++a)
        if (name == actionName(Action(a))) return a;
    return -1;
}
int padIndex(const std::string& name) {
    for (int a = 0; a < kPadActionCount; ++a)
        if (name == std::string("pad_") + padActionName(PadAction(a))) return a;
    return -1;
}

std::string upper(std::string s) {
    for (char& c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}
}  // namespace

void Obj_SettingsKey::onCreate() { animSpeed = 0; }

std::string Obj_SettingsKey::shownKeys() {
    if (waiting) return isPad() ? "PRESS A BUTTON" : "PRESS A KEY";
    if (isPad()) {
        const int p = padIndex(action);
        return p < 0 ? "?" : upper(padButtonNameOf(padButtonFor(game(), PadAction(p))));
    }
    const int a = actionIndex(action);
    if (a < 0) return "?";
    std::string out;
    for (const std::string& k : boundKeyNames(game(), Action(a))) out += (out.empty() ? "" : " / ") + k;
    return out;
}

void Obj_SettingsKey::onClick() {
    if (waiting) return;  // the click that gives up is seen in onBeginUpdate
    if (actionIndex(action) < 0 && padIndex(action) < 0) {
        reportf(DiagLevel::Warning, "shell", "Obj_SettingsKey %d: no action '%s'\n", id, action.c_str());
        return;
    }
    // One button waits at a time.
    for (Obj_SettingsKey* other : game().all<Obj_SettingsKey>()) other->waiting = false;
    waiting = true;
    waitingFrom = game().frameNumber();
}

void Obj_SettingsKey::take(int code) {
    PlayerSettings& s = playerSettings(game());
    s.bindKey(Action(actionIndex(action)), code);
    applyKeyMap(game());
    savePlayerSettings(game());
}

void Obj_SettingsKey::takePad(PadButton b) {
    playerSettings(game()).bindPad(PadAction(padIndex(action)), b);
    savePlayerSettings(game());
}

// The keys of the frame are read before any update, so the key that is
// taken never reaches another button.
void Obj_SettingsKey::onBeginUpdate() {
    frame = waiting ? kWaitingFrame : kIdleFrame;
    if (!waiting || game().frameNumber() <= waitingFrom) return;
    Input& in = input();
    if (in.devicePressed(key::Escape) || in.mouseReleased(MouseButton::Left)) {
        waiting = false;
        return;
    }
    if (isPad()) {
        for (int b = 0; b < int(PadButton::Count); ++b) {
            const PadButton button = PadButton(b);
            if (button == PadButton::DpLeft || button == PadButton::DpRight) continue;  // they move
            if (in.padPressed(0, button)) {
                takePad(button);
                waiting = false;
                return;
            }
        }
        return;
    }
    for (int code = 0; code < key::Count; ++code) {
        if (!in.devicePressed(code) || keyNameOf(code).empty()) continue;
        take(code);
        waiting = false;
        return;
    }
}

void Obj_SettingsKey::onDraw(Draw& d) {
    d.self(*this);
    d.setFont(kSettingsFont);
    d.setColor(kSettingsTextColour);
    d.setAlign(HAlign::Left, VAlign::Middle);
    d.textTransformed(x - kLabelOffset, y, label, kSettingsTextScale, kSettingsTextScale, 0);
    // Dark letters on the button's light face; a long list in smaller ones.
    const std::string keys = shownKeys();
    const double scale = keys.size() > kLongText ? kSettingsTextScale * 2 / 3 : kSettingsTextScale;
    d.setColor(kKeyTextColour);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.textTransformed(x, y - 2, keys, scale, scale, 0);
}

void Obj_SettingsKey::fields(FieldList& f) {
    f.add("action", action);
    f.add("label", label);
    f.add("waiting", waiting);
}

}  // namespace bh
