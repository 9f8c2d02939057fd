// One round fewer, never below one.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_ChangeRoundsDown : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
