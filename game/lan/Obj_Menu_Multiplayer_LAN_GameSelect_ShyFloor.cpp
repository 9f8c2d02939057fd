#include "game/lan/Obj_Menu_Multiplayer_LAN_GameSelect_ShyFloor.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_GameSelect_ShyFloor, "Spr_Button_LAN_ShyFloor", -20, false);

}  // namespace bh
