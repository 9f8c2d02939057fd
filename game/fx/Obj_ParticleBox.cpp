#include "game/fx/Obj_ParticleBox.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_ParticleBox, "Spr_BoxSplinter", -1, false);
BH_KEEP_AWAKE(Obj_ParticleBox);

void Obj_ParticleBox::onCreate() {
    randomScale(1, 2);
    randomRotation();
    // Gives 4 to 9.
    setSpeed(5 + rng().range(-1, 4));
    setDirection(rng().range(0, 180));
    fadeAfter(75, 85);
    tumbleAsDebris(0.2);
}

}  // namespace bh
