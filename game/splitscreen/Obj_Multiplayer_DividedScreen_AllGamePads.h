// The set-up's mode button for every player on a pad (pads 0 to 3).
#pragma once

#include "game/splitscreen/control_mode_button.h"

namespace bh {

class Obj_Multiplayer_DividedScreen_AllGamePads : public ControlModeButton {
protected:
    const char* mode() const override { return "AllGamepads"; }
};

}  // namespace bh
