#include "game/fx/Obj_WaterParticle.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_WaterParticle, "Spr_WaterDrop", -21, false);
BH_KEEP_AWAKE(Obj_WaterParticle);

// Drops that fall past the bottom of the room end there.
static constexpr double kBelowRoom = 15;

void Obj_WaterParticle::onCreate() {
    randomScale(0.4, 0.8);
    setSpeed(1.3);
    setDirection(fanDirection());
    imageAngle = direction();
    fallPerFrame = 0.2;
    fadeAfter(1, 5);
    fadeStep = 0.1;
    fadeEndsBelow = 0.2;
}

void Obj_WaterParticle::onUpdate() {
    FadingParticle::onUpdate();
    if (!alive()) return;
    imageAngle = direction();
    if (y > game().room().height + kBelowRoom) destroy();
}

}  // namespace bh
