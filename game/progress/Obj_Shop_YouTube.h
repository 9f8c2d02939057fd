// The special page's video button: the shown character's video channel.
#pragma once

#include "game/progress/Obj_Parent_ShopChars.h"
#include "game/ui/menu_button.h"

namespace bh {

class Obj_Shop_YouTube : public MenuButtonOf<Obj_Parent_ShopChars> {
protected:
    void onClick() override;
};

}  // namespace bh
