// The menu's Game Jolt button: opens the Game Jolt site.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Social_VisitGameJolt : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
