// The shop's left arrow: the previous character of the open page.
#pragma once

#include "game/progress/Obj_Parent_ShopChars.h"
#include "game/ui/menu_button.h"

namespace bh {

class Obj_Shop_NextLeft : public MenuButtonOf<Obj_Parent_ShopChars> {
public:
    void onCreate() override { imageXscale = -1; }  // the right arrow's image, mirrored

protected:
    void onClick() override;
};

}  // namespace bh
