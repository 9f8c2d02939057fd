#include "game/lan/Obj_Menu_Multiplayer_LAN_GameSelect_RocketRain.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_GameSelect_RocketRain, "Spr_Button_LAN_RocketRain", -20, false);

}  // namespace bh
