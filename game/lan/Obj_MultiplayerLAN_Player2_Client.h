// The placeholder of player 2 in every LAN game room; where it stays it is
// player 2's puppet: shows where that joiner's player is and what it shows,
// as the host or joiner entity copies it from the player's last state every
// frame. On the machine whose player it is, it becomes that own character;
// where player 2 is not in the game it ends.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_Player2_Client : public Entity {
public:
    void onCreate() override;
};

}  // namespace bh
