// The set-up is done: on to the lobby, which makes this machine the host.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_Done : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
