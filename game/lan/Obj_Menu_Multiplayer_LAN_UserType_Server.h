// Hosting: a fresh set-up (no games picked, 3 rounds), then the games set-up screen.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_UserType_Server : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
