#include "game/fx/Obj_Particle_DienteLeon.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_Particle_DienteLeon, "Spr_DandelionSeed", 0, false);
BH_KEEP_AWAKE(Obj_Particle_DienteLeon);

// Fades from the first frame: gone after 50 frames.
void Obj_Particle_DienteLeon::onCreate() {
    randomScale(0.8, 1.2);
    randomRotation();
    setSpeed(rng().range(0.6, 0.9));
    setDirection(rng().range(60, 120));
    fade = true;
    fadeStep = 0.02;
    fadeEndsAtZero = true;
}

}  // namespace bh
