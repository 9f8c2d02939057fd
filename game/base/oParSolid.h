// The parent of every solid: what the player and the blocks stop at.
#pragma once

#include "engine/game.h"

namespace bh {

class oParSolid : public Entity {};

// The kind id of every solid.
inline KindId solidKind() { return kindOf<oParSolid>(); }

}  // namespace bh
