#include "game/lan/Obj_Menu_Multiplayer_LAN_UserType_Client.h"

#include "game/lan/lan_names.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_UserType_Client, "Spr_Button_Join", -20, false);

void Obj_Menu_Multiplayer_LAN_UserType_Client::onClick() {
    // The lobby makes a machine without a set-up a joiner.
    gotoExistingRoom(game(), lan::kLobbyRoom, "Obj_Menu_Multiplayer_LAN_UserType_Client");
}

}  // namespace bh
