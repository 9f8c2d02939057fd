// The exit button: ends the game (every entity's game-end handler runs first).
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Exit : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
