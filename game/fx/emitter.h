// What the particle emitters share: they are invisible and make particles
// spread along a short line under (or over) themselves.
#pragma once

#include "engine/game.h"

namespace bh {

// Half the width of the line particles are spread on, centred on the emitter.
inline constexpr double kEmitterSpread = 8;

template <class Particle> void emitSpread(Entity& emitter, int count) {
    for (int i = 0; i < count; ++i)
        emitter.game().create<Particle>(emitter.x + emitter.rng().range(-kEmitterSpread, kEmitterSpread),
                                        emitter.y);
}

}  // namespace bh
