// One rebindable action of the settings screen: its `label` at the left and
// a button with the keys bound to it (`action` "left", "right", "jump",
// "restart", "pause", or the pad's "pad_jump", "pad_pause"). Clicking the
// button waits for the new key (or pad button): a key another action had
// swaps with it, Escape or a click anywhere gives up. Every change is kept
// in the settings file and reaches play at once.
#pragma once

#include <string>

#include "engine/game.h"
#include "game/ui/menu_button.h"

namespace bh {

class Obj_SettingsKey : public MenuButton {
public:
    std::string action = "jump";
    std::string label;
    bool waiting = false;

    static constexpr double kLabelOffset = 300;

    void onCreate() override;
    void onBeginUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

    // What the button shows: "A", "ESCAPE / BACKSPACE", "a" ...
    std::string shownKeys();

protected:
    void onClick() override;

private:
    bool isPad() const { return action.rfind("pad_", 0) == 0; }
    void take(int code);
    void takePad(PadButton b);
    long long waitingFrom = -1;
};

}  // namespace bh
