// The sign in the room after the last level so far: more levels are coming.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Sign_MoreLvlsSoon : public Entity {};

}  // namespace bh
