#include "game/lan/Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow4.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow4, "", 0, false);

}  // namespace bh
