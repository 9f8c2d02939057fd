#include "game/lan/Obj_MultiplayerLAN_Player3_Client.h"

namespace bh {

BH_ROOT_KIND(Obj_MultiplayerLAN_Player3_Client, "sPlayerIdle_Tobo", 0, false);

}  // namespace bh
