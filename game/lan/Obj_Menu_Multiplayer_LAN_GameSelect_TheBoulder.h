// Picks or drops TheBoulder for the series (frame 1 while it is picked).
#pragma once

#include "game/lan/lan_game_select.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_GameSelect_TheBoulder : public LanGameSelect {
public:
    Obj_Menu_Multiplayer_LAN_GameSelect_TheBoulder() : LanGameSelect("TheBoulder") {}
};

}  // namespace bh
