#include "game/fx/oStarsBanderin.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(oStarsBanderin, "Spr_Star", -1, false);
BH_KEEP_AWAKE(oStarsBanderin);

void oStarsBanderin::onCreate() {
    randomScale(0.5, 1.5);
    randomRotation();
    setSpeed(4 + rng().range(-1, 4));
    setDirection(fanDirection());
    fadeAfter(25, 30);
    tumbleAsDebris(0.25);
}

}  // namespace bh
