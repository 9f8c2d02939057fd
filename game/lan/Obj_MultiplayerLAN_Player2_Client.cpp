#include "game/lan/Obj_MultiplayerLAN_Player2_Client.h"

#include "game/lan/lan_players.h"

namespace bh {

BH_ROOT_KIND(Obj_MultiplayerLAN_Player2_Client, "sPlayerIdle_Tobo", 0, false);

void Obj_MultiplayerLAN_Player2_Client::onCreate() { lan::resolvePlaceholder(*this); }

}  // namespace bh
