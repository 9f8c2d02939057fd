/*
 * Registers the tab's kind and image; ShopTab supplies the behaviour.
 */
#include "game/progress/Obj_Shop_Select_Char.h"

namespace bh {

BH_ROOT_KIND(Obj_Shop_Select_Char, "Spr_Shop_Tab_Char", -20, false);

}  // namespace bh
