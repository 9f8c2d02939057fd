// The parent of every solid: what the player and the blocks stop at.
#pragma once

#include "engine/game.h"

namespace bh {

class oParSolid : public Entity {};

}  // namespace bh
