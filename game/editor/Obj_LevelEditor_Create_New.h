// The create menu's New level button: on to the name entry.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_LevelEditor_Create_New : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
