// The settings button: on to the settings screen.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Settings : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
