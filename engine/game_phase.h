// The walk of a frame phase over the active entities; the frame and the room
// changes both run phases.
#pragma once

#include <vector>

#include "engine/game.h"

namespace bh {

template <class F> void Game::phase(F&& handler) {
    // Entities created during a phase join at the next one. A phase started
    // from inside a handler (the game ending) walks a copy of the list.
    if (phaseDepth > 0) {
        std::vector<Entity*> list = active;
        ++phaseDepth;
        for (Entity* e : list)
            if (!e->dead && !e->isSuspended) handler(*e);
        --phaseDepth;
        return;
    }
    refreshActive();
    ++phaseDepth;
    for (size_t i = 0, n = active.size(); i < n; ++i) {
        Entity* e = active[i];
        if (!e->dead && !e->isSuspended) handler(*e);
    }
    --phaseDepth;
}

}  // namespace bh
