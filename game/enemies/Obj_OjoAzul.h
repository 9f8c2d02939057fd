// The blue eye: single shots at 9 pixels a frame within 240, every 55 to 60 frames, that split into three falling fragments where they hit; it turns to look.
#pragma once

#include "game/enemies/eye_turret.h"

namespace bh {

class Obj_OjoAzul : public EyeTurret {
public:
    static const EyeColour kColour;
    Obj_OjoAzul() : EyeTurret(kColour) {}
};

}  // namespace bh
