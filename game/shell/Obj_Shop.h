// The main menu's shop button: on to the shop (the coming-soon room until
// the game has it).
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Shop : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
