#include "game/fx/oBlood.h"

namespace bh {

BH_KIND(oBlood, "", "Spr_Blood", -1, false);

void oBlood::onCreate() {
    randomScale(1, 2);
    randomRotation();
    setSpeed(4 + rng().range(-1, 4));
    setDirection(fanDirection());
    fallPerFrame = 1;
    bouncesOffWalls = true;
    bounceKeeps = 0.25;
    fadeAfter(15, 22);
    fadeStep = 0.1;
    fadeEndsBelow = 0.25;
}

}  // namespace bh
