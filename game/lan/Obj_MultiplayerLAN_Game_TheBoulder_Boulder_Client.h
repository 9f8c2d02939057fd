// The boulder puppet on a joiner: no behaviour of its own. The joiner entity
// puts it at the last BoulderPosition from the host every frame (at first
// (320, 80)); touching it kills the joiner's own character.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client : public Entity {};

}  // namespace bh
