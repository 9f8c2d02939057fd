// The multiplayer screen's split-screen button: on to the split-screen set-up (the coming-soon room until the game has it).
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Menu_DividedScreen : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
