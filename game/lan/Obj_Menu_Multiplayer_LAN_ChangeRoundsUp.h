// One round more, up to 255 (the scores carry the rounds in one byte each).
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_ChangeRoundsUp : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
