#include "game/lan/Obj_Menu_Multiplayer_LAN_GameSelect_SuicideSquad.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_GameSelect_SuicideSquad, "Spr_Button_LAN_SuicideSquad", -20, false);

}  // namespace bh
