// The back button of the level-select rooms: back to the chapter selector.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_BackChapters : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
