#include "game/lan/Obj_Menu_Multiplayer_LAN_GameSelect_TheBoulder.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_GameSelect_TheBoulder, "Spr_Button_LAN_TheBoulder", -20, false);

}  // namespace bh
