// The editor hub's Create button: on to the create menu.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_LevelEditor_Create : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
