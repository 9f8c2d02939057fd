// The placeholder of player 4 in every LAN game room; where it stays it is
// player 4's puppet: shows where that joiner's player is and what it shows,
// as the host or joiner entity copies it from the player's last state every
// frame. On the machine whose player it is, it becomes that own character;
// where player 4 is not in the game it ends.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_Player4_Client : public Entity {
public:
    void onCreate() override;
};

}  // namespace bh
