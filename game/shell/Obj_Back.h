// The back button of the settings, credits and coming-soon screens: to the
// main menu, or back into the level that was paused when the settings were
// opened from its pause menu.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Back : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
