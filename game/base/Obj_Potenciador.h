// Boost zone: the player moves at 1.6 times its usual tuning inside it.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Potenciador : public Entity {};

}  // namespace bh
