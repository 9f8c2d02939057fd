/*
 * Registers the tab's kind and image; ShopTab supplies the behaviour.
 */
#include "game/progress/Obj_Shop_Select_CharSpecial.h"

namespace bh {

BH_ROOT_KIND(Obj_Shop_Select_CharSpecial, "Spr_Shop_Tab_CharSpecial", -20, false);

}  // namespace bh
