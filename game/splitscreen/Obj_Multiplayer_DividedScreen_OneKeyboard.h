// The set-up's mode button for one keyboard (player 1) and pads 0 to 2 (players 2 to 4).
#pragma once

#include "game/splitscreen/control_mode_button.h"

namespace bh {

class Obj_Multiplayer_DividedScreen_OneKeyboard : public ControlModeButton {
protected:
    const char* mode() const override { return "OneKeyboard"; }
};

}  // namespace bh
