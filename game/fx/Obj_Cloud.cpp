#include "game/fx/Obj_Cloud.h"

#include <cmath>

namespace bh {

BH_ROOT_KIND(Obj_Cloud, "Spr_Cloud", 0, false);

static constexpr double kFrontOfTitle = 0, kBehindTitle = -40;
static constexpr double kGoneRightOf = 1380;  // well past the right edge of the screen

void Obj_Cloud::onCreate() {
    depth = rng().irange(0, 1) == 0 ? kFrontOfTitle : kBehindTitle;
    frame = (double)rng().irange(0, 2);
    animSpeed = 0;
    setDirection(0);
    // Whole pixels per frame keep the cloud's pixels crisp; drawn from 1 to
    // 2.5, the slow speed is the more common.
    setSpeed(std::floor(rng().range(1, 2.5)));
}

void Obj_Cloud::onUpdate() {
    if (x > kGoneRightOf) destroy();
}

}  // namespace bh
