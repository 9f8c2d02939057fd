#include "game/fx/Obj_ParticleDust.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_ParticleDust, "Spr_DustMote", 0, false);
BH_KEEP_AWAKE(Obj_ParticleDust);

void Obj_ParticleDust::onCreate() {
    randomScale(0.5, 1.6);
    randomRotation();
    setSpeed(1.2);
    setDirection(rng().range(300, 355));
    spinPerFrame = 1;
    fadeAfter(400, 430);
    // From full alpha the fade takes about 100 frames.
    fadeStep = 0.01;
    fadeEndsBelow = 0.001;
}

}  // namespace bh
