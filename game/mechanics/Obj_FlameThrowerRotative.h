// A flame thrower that fires 40 flames a burst while it turns counterclockwise, 6 degrees a frame.
#pragma once

#include "game/mechanics/flame_thrower.h"

namespace bh {

class Obj_FlameThrowerRotative : public FlameThrower {
public:
    Obj_FlameThrowerRotative() : FlameThrower(40, 6) {}
};

}  // namespace bh
