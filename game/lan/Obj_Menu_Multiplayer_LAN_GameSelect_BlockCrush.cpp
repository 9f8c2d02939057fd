#include "game/lan/Obj_Menu_Multiplayer_LAN_GameSelect_BlockCrush.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_GameSelect_BlockCrush, "Spr_Button_LAN_BlockCrush", -20, false);

}  // namespace bh
