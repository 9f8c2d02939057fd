// The body of a lava pool, under its surface (Obj_LavaUP). No behaviour of
// its own: touching it is a burn death.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Lava : public Entity {};

}  // namespace bh
