// The red eye: bursts of five shots 3 frames apart at 8 pixels a frame within 270, then a pause of 45 to 55 frames; it turns to look.
#pragma once

#include "game/enemies/eye_turret.h"

namespace bh {

class Obj_OjoRojo : public EyeTurret {
public:
    static const EyeColour kColour;
    Obj_OjoRojo() : EyeTurret(kColour) {}
};

}  // namespace bh
