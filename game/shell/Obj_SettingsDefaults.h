// The settings screen's "defaults" button: the keys go back to A / D /
// Space / R / Escape and Backspace, the pad's to its bottom face button and
// start. Loudness and window stay as they are.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_SettingsDefaults : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
