/*
 * Registers the tab's kind and image; ShopTab supplies the behaviour.
 */
#include "game/progress/Obj_Shop_Select_Modes.h"

namespace bh {

BH_ROOT_KIND(Obj_Shop_Select_Modes, "Spr_Shop_Tab_Modes", -20, false);

}  // namespace bh
