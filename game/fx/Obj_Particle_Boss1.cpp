#include "game/fx/Obj_Particle_Boss1.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_Particle_Boss1, "Spr_Boss1Exhaust", -1, false);
BH_KEEP_AWAKE(Obj_Particle_Boss1);

void Obj_Particle_Boss1::onCreate() {
    randomScale(0.7, 1.2);
    randomRotation();
    setSpeed(rng().range(0.5, 0.9));
    setDirection(rng().range(260, 280));
    bouncesOffWalls = true;
    // A bounce leaves a quarter of the speed.
    bounceKeeps = 0.25;
    fadeAfter(15, 20);
    fadeStep = 0.1;
    fadeEndsBelow = 0.25;
}

}  // namespace bh
