#include "game/shell/Obj_Settings.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Settings, "Spr_Button_Settings", -20, false);

void Obj_Settings::onClick() { gotoExistingRoom(game(), "Room_Settings", "Obj_Settings"); }

}  // namespace bh
