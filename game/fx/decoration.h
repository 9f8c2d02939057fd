// What the still decorations share.
#pragma once

#include "engine/game.h"

namespace bh {

// Stops the animation on a random frame of the entity's image; returns it.
inline int stopOnRandomFrame(Entity& e) {
    int chosen = (int)e.rng().irange(0, e.frameCount() - 1);
    e.frame = chosen;
    e.animSpeed = 0;
    return chosen;
}

}  // namespace bh
