// The special page's video button: the shown character's video channel.
#pragma once

#include "game/shell/menu_button.h"

namespace bh {

class Obj_Shop_YouTube : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
