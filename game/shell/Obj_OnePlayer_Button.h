// The main menu's one-player button: on to the chapter selector.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_OnePlayer_Button : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
