// The placeholder of player 1 in every LAN game room; where it stays it is
// the puppet of the host's player: shows where the host's character is and
// what it shows, as the joiner entity copies it from the host's last state
// every frame. On the host it becomes the host's own character.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_Player1_Client : public Entity {
public:
    void onCreate() override;
};

}  // namespace bh
