// What every button of the pause menu is: a menu button placed on the view,
// removed with the pause menu.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_ParentPauseMenu : public MenuButton {
protected:
    void onClick() override {}
};

}  // namespace bh
