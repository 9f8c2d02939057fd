// A flame thrower that fires 20 flames a burst straight ahead.
#pragma once

#include "game/mechanics/flame_thrower.h"

namespace bh {

class Obj_FlameThrower : public FlameThrower {
public:
    Obj_FlameThrower() : FlameThrower(20, 0) {}
};

}  // namespace bh
