// The back button of the multiplayer and level-editor screens: where it
// leads depends on the screen it stands in.
#pragma once

#include <string>

#include "game/ui/menu_button.h"

namespace bh {

class Obj_BackGeneral : public MenuButton {
protected:
    void onClick() override;
};

// The room the general back button leads to from `room`; "" where it does
// nothing.
std::string backGeneralTarget(const std::string& room);

}  // namespace bh
