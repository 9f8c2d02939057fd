#include "game/lan/Obj_Menu_Multiplayer_LAN_GameSelect_Coloryze.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_GameSelect_Coloryze, "Spr_Button_LAN_Coloryze", -20, false);

}  // namespace bh
