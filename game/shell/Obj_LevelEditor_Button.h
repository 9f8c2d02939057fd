// The main menu's level-editor button: on to the editor's hub.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_LevelEditor_Button : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
