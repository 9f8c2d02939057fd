#include "game/mechanics/Obj_PinchosSalir.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_PinchosSalir, "Spr_PinchosSalir", 0, false);
BH_TOUCHABLE(Obj_PinchosSalir, EmergingSpikes);

namespace {
constexpr double kStartSpeed = 0.2;
constexpr int kLastSpikeStartFrame = 15;
}  // namespace

void Obj_PinchosSalir::onCreate() {
    animSpeed = kStartSpeed;
    setFrame((double)rng().irange(0, kLastSpikeStartFrame));
}

// A slightly different speed each round, so neighbouring strips drift apart.
void Obj_PinchosSalir::onAnimationEnd() { animSpeed = rng().range(0.2, 0.24); }

}  // namespace bh
