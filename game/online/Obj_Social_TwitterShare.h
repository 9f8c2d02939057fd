// The menu's share button: opens the share page with the game's text and link.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Social_TwitterShare : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
