// The main menu's credits button: on to the credits screen.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Credits_Button : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
