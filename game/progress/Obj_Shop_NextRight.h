// The shop's right arrow: the next character of the open page.
#pragma once

#include "game/shell/menu_button.h"

namespace bh {

class Obj_Shop_NextRight : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
