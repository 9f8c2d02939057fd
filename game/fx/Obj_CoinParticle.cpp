#include "game/fx/Obj_CoinParticle.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_CoinParticle, "Spr_CoinSpark", -1, false);
BH_KEEP_AWAKE(Obj_CoinParticle);

// Fades from the first frame: gone after 20 frames.
void Obj_CoinParticle::onCreate() {
    randomScale(0.5, 1.5);
    randomRotation();
    setSpeed(rng().range(1, 2));
    fade = true;
    fadeStep = 0.052;
    fadeEndsAtZero = true;
}

}  // namespace bh
