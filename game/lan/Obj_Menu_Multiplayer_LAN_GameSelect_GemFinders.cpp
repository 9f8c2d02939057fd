#include "game/lan/Obj_Menu_Multiplayer_LAN_GameSelect_GemFinders.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_GameSelect_GemFinders, "Spr_Button_LAN_GemFinders", -20, false);

}  // namespace bh
