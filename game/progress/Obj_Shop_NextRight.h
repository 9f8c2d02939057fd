// The shop's right arrow: the next character of the open page.
#pragma once

#include "game/progress/Obj_Parent_ShopChars.h"
#include "game/ui/menu_button.h"

namespace bh {

class Obj_Shop_NextRight : public MenuButtonOf<Obj_Parent_ShopChars> {
protected:
    void onClick() override;
};

}  // namespace bh
