#include "game/fx/Obj_ParticleSierra.h"

namespace bh {

BH_KIND(Obj_ParticleSierra, "", "Spr_SawSplinter", -1, false);

void Obj_ParticleSierra::onCreate() {
    randomScale(1.5, 2.3);
    randomRotation();
    setSpeed(5 + rng().range(-1, 4));
    setDirection(rng().range(0, 180));
    fallPerFrame = 1;
    bouncesOffWalls = true;
    bounceKeeps = 0.25;
    fadeAfter(60, 75);
    fadeStep = 0.1;
    fadeEndsBelow = 0.2;
}

}  // namespace bh
