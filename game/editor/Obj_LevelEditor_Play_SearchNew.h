// The play menu's Search new button: on to the workshop browser.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_LevelEditor_Play_SearchNew : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
