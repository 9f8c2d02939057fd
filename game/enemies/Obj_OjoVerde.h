// The green eye: single shots at 10 pixels a frame within 250, every 40 to 55 frames; it does not turn.
#pragma once

#include "game/enemies/eye_turret.h"

namespace bh {

class Obj_OjoVerde : public EyeTurret {
public:
    static const EyeColour kColour;
    Obj_OjoVerde() : EyeTurret(kColour) {}
};

}  // namespace bh
