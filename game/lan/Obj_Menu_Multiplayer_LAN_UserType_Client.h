// Joining: on to the lobby, which makes this machine a joiner.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_UserType_Client : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
