#include "game/fx/Obj_ParticleSierra.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_ParticleSierra, "Spr_SawSplinter", -1, false);
BH_KEEP_AWAKE(Obj_ParticleSierra);

void Obj_ParticleSierra::onCreate() {
    randomScale(1.5, 2.3);
    randomRotation();
    // Gives 4 to 9.
    setSpeed(5 + rng().range(-1, 4));
    setDirection(rng().range(0, 180));
    fadeAfter(60, 75);
    tumbleAsDebris(0.2);
}

}  // namespace bh
