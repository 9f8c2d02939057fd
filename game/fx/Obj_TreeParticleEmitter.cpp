/*
 * Drops single leaves on timer 0, the first after 5 to 12 frames.
 */
#include "game/fx/Obj_TreeParticleEmitter.h"

#include "game/fx/Obj_LeafParticle.h"
#include "game/fx/emitter.h"

namespace bh {

BH_ROOT_KIND(Obj_TreeParticleEmitter, "", 0, false);

void Obj_TreeParticleEmitter::onCreate() {
    visible = false;
    setTimer(0, (double)rng().irange(5, 12));
}

void Obj_TreeParticleEmitter::onTimer(int slot) {
    if (slot != 0) return;
    emitSpread<Obj_LeafParticle>(*this, 1);
    // Each firing sets the next one; without this the leaves would stop.
    setTimer(0, (double)rng().irange(60, 80));
}

}  // namespace bh
