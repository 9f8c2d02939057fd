// Oil floor: on it the player hardly slows down and a jump state ends.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Oil : public Entity {};

}  // namespace bh
