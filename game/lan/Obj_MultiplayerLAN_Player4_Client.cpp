#include "game/lan/Obj_MultiplayerLAN_Player4_Client.h"

namespace bh {

BH_ROOT_KIND(Obj_MultiplayerLAN_Player4_Client, "sPlayerIdle_Tobo", 0, false);

}  // namespace bh
