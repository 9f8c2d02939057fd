#include "game/shell/Obj_Shop.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Shop, "Spr_Button_Shop", -20, false);

void Obj_Shop::onClick() { gotoModeRoom(game(), "Room_Shop"); }

}  // namespace bh
