#include "game/shell/Obj_SettingsSlider.h"

#include <algorithm>

#include "game/base/globals.h"
#include "game/base/player_settings.h"
#include "game/shell/settings_screen.h"

namespace bh {

BH_ROOT_KIND(Obj_SettingsSlider, "Spr_SettingsMeter", -20, false);

void Obj_SettingsSlider::onCreate() {
    animSpeed = 0;
    // A phone has no window to size.
    if (setting == "scale" && game().isAndroid()) destroy();
}

int Obj_SettingsSlider::value() {
    PlayerSettings& s = playerSettings(game());
    if (setting == "music") return s.music;
    if (setting == "effects") return s.effects;
    return s.scale > 0 ? s.scale : 1;
}

void Obj_SettingsSlider::step(int direction) {
    PlayerSettings& s = playerSettings(game());
    auto volume = [&](int& v) {
        // A value between steps (from an edited file) goes to the next step.
        const int down = v / kVolumeStep * kVolumeStep;
        v = direction < 0 ? (down == v ? v - kVolumeStep : down) : down + kVolumeStep;
        v = std::clamp(v, 0, kMaxVolume);
    };
    if (setting == "music") {
        volume(s.music);
        applyVolumes(game());
    } else if (setting == "effects") {
        volume(s.effects);
        applyVolumes(game());
        game().playSound("S_Coin", 1, false);  // what the effects sound like now
    } else if (setting == "scale") {
        const int largest = std::max(1, game().system().largestWindowScale());
        s.scale = std::clamp(value() + direction, 1, largest);
        applyWindow(game());
    } else {
        return;
    }
    savePlayerSettings(game());
}

// The creation settings are applied after onCreate, so the room's "scale"
// slider is only known here on a phone's first frame.
void Obj_SettingsSlider::onUpdate() {
    if (setting == "scale" && game().isAndroid()) return destroy();
    const Input& in = input();
    if (!in.mouseReleased(MouseButton::Left) || globals(game()).CanTouch != 1) return;
    const double mx = in.mouseX(), my = in.mouseY();
    if (my < y - kButtonHalf || my >= y + kButtonHalf) return;
    if (mx >= x - kButtonOffset - kButtonHalf && mx < x - kButtonOffset + kButtonHalf) step(-1);
    if (mx >= x + kButtonOffset - kButtonHalf && mx < x + kButtonOffset + kButtonHalf) step(+1);
}

void Obj_SettingsSlider::onDraw(Draw& d) {
    d.setFont(kSettingsFont);
    d.setColor(kSettingsTextColour);
    d.setAlign(HAlign::Left, VAlign::Middle);
    d.textTransformed(x - kLabelOffset, y, label, kSettingsTextScale, kSettingsTextScale, 0);
    d.sprite("Spr_Button_Minus", 0, x - kButtonOffset, y);
    d.sprite("Spr_Button_Plus", 0, x + kButtonOffset, y);
    if (setting == "scale") {
        d.setAlign(HAlign::Center, VAlign::Middle);
        d.textTransformed(x, y, std::to_string(value()) + "X", kSettingsTextScale * 1.5,
                          kSettingsTextScale * 1.5, 0);
    } else {
        d.sprite(sprite, std::min(10, (value() + kVolumeStep / 2) / kVolumeStep), x, y);
    }
}

void Obj_SettingsSlider::fields(FieldList& f) {
    f.add("setting", setting);
    f.add("label", label);
}

}  // namespace bh
