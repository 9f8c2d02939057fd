#include "game/lan/Obj_Menu_Multiplayer_LAN_GameSelect_GiveMeMyJelly.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_GameSelect_GiveMeMyJelly, "Spr_Button_LAN_GiveMeMyJelly", -20, false);

}  // namespace bh
