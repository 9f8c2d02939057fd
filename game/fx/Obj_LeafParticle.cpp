#include "game/fx/Obj_LeafParticle.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_LeafParticle, "Spr_Leaf", 0, false);
BH_KEEP_AWAKE(Obj_LeafParticle);

void Obj_LeafParticle::onCreate() {
    randomScale(0.4, 0.8);
    randomRotation();
    setSpeed(2);
    setDirection(rng().range(300, 355));
    depth = (double)rng().irange(-21, 2);  // among the tree's leaves
    spinPerFrame = 1;
    fadeAfter(250, 300);
    fadeStep = 0.03;
    // From full alpha, steps of 0.03 end it on the 27th, at 0.19.
    fadeEndsBelow = 0.2;
}

}  // namespace bh
