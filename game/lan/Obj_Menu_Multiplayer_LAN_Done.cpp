#include "game/lan/Obj_Menu_Multiplayer_LAN_Done.h"

#include "game/lan/lan_names.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_Done, "Spr_Button_Done", -20, false);

void Obj_Menu_Multiplayer_LAN_Done::onClick() {
    gotoExistingRoom(game(), lan::kLobbyRoom, "Obj_Menu_Multiplayer_LAN_Done");
}

}  // namespace bh
