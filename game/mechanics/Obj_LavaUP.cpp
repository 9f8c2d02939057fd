/*
 * Gives each surface piece a random starting frame, 0 or 1, and a slow animation.
 */
#include "game/mechanics/Obj_LavaUP.h"

namespace bh {

BH_ROOT_KIND(Obj_LavaUP, "Spr_LavaUP", -1, false);

void Obj_LavaUP::onCreate() {
    setFrame((double)rng().irange(0, 1));
    animSpeed = 0.05;
}

}  // namespace bh
