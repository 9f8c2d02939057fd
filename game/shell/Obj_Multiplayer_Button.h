// The main menu's multiplayer button: on to the multiplayer screen
// (the coming-soon room until the game has it).
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Multiplayer_Button : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
