// Player 4's puppet: shows where that joiner's player is and what it shows,
// as the host entity copies it from the player's last state every frame.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_Player4_Client : public Entity {};

}  // namespace bh
