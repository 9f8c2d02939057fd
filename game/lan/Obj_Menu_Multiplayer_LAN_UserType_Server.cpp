#include "game/lan/Obj_Menu_Multiplayer_LAN_UserType_Server.h"

#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"
#include "game/lan/lan_names.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_UserType_Server, "Spr_Button_Host", -20, false);

void Obj_Menu_Multiplayer_LAN_UserType_Server::onClick() {
    // Whatever an earlier visit left is dropped: hosting starts afresh.
    for (auto* old : game().all<Obj_Menu_Multiplayer_LAN_DataHandeler>()) old->destroy();
    create<Obj_Menu_Multiplayer_LAN_DataHandeler>(0, 0);
    gotoExistingRoom(game(), lan::kSetUpRoom, "Obj_Menu_Multiplayer_LAN_UserType_Server");
}

}  // namespace bh
