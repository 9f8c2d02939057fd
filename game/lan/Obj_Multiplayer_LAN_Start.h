// The host's start button in the lobby: the first game of the series for everyone.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Multiplayer_LAN_Start : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
