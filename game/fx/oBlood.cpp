#include "game/fx/oBlood.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(oBlood, "Spr_Blood", -1, false);
BH_KEEP_AWAKE(oBlood);

void oBlood::onCreate() {
    randomScale(1, 2);
    randomRotation();
    setSpeed(4 + rng().range(-1, 4));
    setDirection(fanDirection());
    fadeAfter(15, 22);
    tumbleAsDebris(0.25);
}

}  // namespace bh
