#include "game/lan/Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client.h"

namespace bh {

BH_ROOT_KIND(Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client, "Spr_Multiplayer_Boulder", -10, false);

}  // namespace bh
