#include "game/fx/oStarsBanderin.h"

namespace bh {

BH_KIND(oStarsBanderin, "", "Spr_Star", -1, false);

void oStarsBanderin::onCreate() {
    randomScale(0.5, 1.5);
    randomRotation();
    setSpeed(4 + rng().range(-1, 4));
    setDirection(fanDirection());
    fallPerFrame = 1;
    bouncesOffWalls = true;
    bounceKeeps = 0.25;
    fadeAfter(25, 30);
    fadeStep = 0.1;
    fadeEndsBelow = 0.25;
}

}  // namespace bh
