#include "game/lan/Obj_Menu_Multiplayer_LAN.h"

#include "game/lan/lan_names.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN, "Spr_Button_LAN", -20, false);

void Obj_Menu_Multiplayer_LAN::onClick() {
    gotoExistingRoom(game(), lan::kUserTypeRoom, "Obj_Menu_Multiplayer_LAN");
}

}  // namespace bh
