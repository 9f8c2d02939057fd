// A lightning bolt drawn for one frame: random segments with jittered joints,
// a coloured halo and a white core; with branches, side forks and a glow at
// the start too.
#pragma once

#include "engine/game.h"

namespace bh {

void draw_lightning(Draw& d, Rng& rng, double x1, double y1, double x2, double y2, bool branches,
                    Color colour);

}  // namespace bh
