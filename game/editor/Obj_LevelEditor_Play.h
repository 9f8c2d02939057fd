// The editor hub's Play button: on to the play menu.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_LevelEditor_Play : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
