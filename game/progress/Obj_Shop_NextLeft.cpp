/*
 * Steps the open page's character back by one through the controller; without a controller the
 * click does nothing.
 */
#include "game/progress/Obj_Shop_NextLeft.h"

#include "game/progress/Obj_ShopController.h"

namespace bh {

BH_KIND(Obj_Shop_NextLeft, Obj_Parent_ShopChars, "Spr_Shop_Arrow", -20, false);

void Obj_Shop_NextLeft::onClick() {
    if (auto* shop = game().first<Obj_ShopController>()) shop->showNext(-1);
}

}  // namespace bh
