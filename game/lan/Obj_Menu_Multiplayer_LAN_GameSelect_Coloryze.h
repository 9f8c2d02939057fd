// Picks or drops Coloryze for the series (frame 1 while it is picked).
#pragma once

#include "game/lan/lan_game_select.h"

namespace bh {

class Obj_Menu_Multiplayer_LAN_GameSelect_Coloryze : public LanGameSelect {
public:
    Obj_Menu_Multiplayer_LAN_GameSelect_Coloryze() : LanGameSelect("Coloryze") {}
};

}  // namespace bh
