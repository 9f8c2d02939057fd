// The placeholder of player 3 in every LAN game room; where it stays it is
// player 3's puppet: shows where that joiner's player is and what it shows,
// as the host or joiner entity copies it from the player's last state every
// frame. On the machine whose player it is, it becomes that own character;
// where player 3 is not in the game it ends.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_Player3_Client : public Entity {
public:
    void onCreate() override;
};

}  // namespace bh
