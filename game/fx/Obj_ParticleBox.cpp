#include "game/fx/Obj_ParticleBox.h"

namespace bh {

BH_KIND(Obj_ParticleBox, "", "Spr_BoxSplinter", -1, false);

void Obj_ParticleBox::onCreate() {
    randomScale(1, 2);
    randomRotation();
    setSpeed(5 + rng().range(-1, 4));
    setDirection(rng().range(0, 180));
    fallPerFrame = 1;
    bouncesOffWalls = true;
    bounceKeeps = 0.25;
    fadeAfter(75, 85);
    fadeStep = 0.1;
    fadeEndsBelow = 0.2;
}

}  // namespace bh
