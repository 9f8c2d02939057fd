#include "game/fx/Obj_DustParticleEmitter.h"

#include "game/fx/Obj_ParticleDust.h"
#include "game/fx/emitter.h"
#include "game/ui/Obj_SplashEffectOut.h"

namespace bh {

BH_ROOT_KIND(Obj_DustParticleEmitter, "", 0, false);

static constexpr int kRoomLength = 400;  // frames until the fade-out starts

void Obj_DustParticleEmitter::onCreate() {
    visible = false;
    setTimer(0, (double)rng().irange(12, 20));
    setTimer(1, kRoomLength);
}

void Obj_DustParticleEmitter::onTimer(int slot) {
    if (slot == 0) {
        emitSpread<Obj_ParticleDust>(*this, 1);
        setTimer(0, (double)rng().irange(60, 80));
    } else if (slot == 1) {
        // The fade-out goes on to the next room once it has faded in. One
        // already running (a skip) is left alone: a second would darken the
        // screen twice as fast and ask for the next room again.
        if (!game().exists(kindOf<Obj_SplashEffectOut>())) game().create<Obj_SplashEffectOut>(x, y);
    }
}

}  // namespace bh
