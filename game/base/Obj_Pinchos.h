// Static spikes: the player's contact with them is a crush death.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Pinchos : public Entity {};

}  // namespace bh
