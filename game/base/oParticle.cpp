#include "game/base/oParticle.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(oParticle, "Spr_Dust", -1, false);
BH_KEEP_AWAKE(oParticle);

void oParticle::onCreate() {
    imageAngle = rng().range(0, 360);
    double scale = rng().range(1, 2);
    imageXscale = scale;
    imageYscale = scale;
    setSpeed(rng().range(0.5, 1.5));
}

// 0.05 a frame: gone after 20 frames (the margin absorbs rounding).
void oParticle::onUpdate() {
    imageAlpha -= 0.05;
    if (imageAlpha <= kRoundingMargin) destroy();
}

oParticle* createDust(Game& g, double x, double y, double direction) {
    oParticle* p = g.create<oParticle>(x, y);
    p->setDirection(direction);
    return p;
}

}  // namespace bh
