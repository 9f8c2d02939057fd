/*
 * Registers the tab's kind and image; ShopTab supplies the behaviour.
 */
#include "game/progress/Obj_Shop_Select_LevelEditor.h"

namespace bh {

BH_ROOT_KIND(Obj_Shop_Select_LevelEditor, "Spr_Shop_Tab_LevelEditor", -20, false);

}  // namespace bh
