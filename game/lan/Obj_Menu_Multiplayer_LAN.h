// The multiplayer screen's LAN button: on to the choice between hosting and joining.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
