/*
 * Throws seven drops at a time on timer 0, which each firing sets again for 10 to 22 frames later.
 */
#include "game/fx/Obj_WaterParticleEmitter.h"

#include "game/fx/Obj_WaterParticle.h"
#include "game/fx/emitter.h"

namespace bh {

BH_ROOT_KIND(Obj_WaterParticleEmitter, "", 0, false);

static constexpr int kDropsPerBurst = 7;

void Obj_WaterParticleEmitter::onCreate() {
    visible = false;
    // The random first delay keeps neighbouring emitters out of step.
    setTimer(0, (double)rng().irange(2, 30));
}

void Obj_WaterParticleEmitter::onTimer(int slot) {
    if (slot != 0) return;
    emitSpread<Obj_WaterParticle>(*this, kDropsPerBurst);
    setTimer(0, (double)rng().irange(10, 22));
}

}  // namespace bh
