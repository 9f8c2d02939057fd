// A star thrown up when a checkpoint flag is reached; it falls and bounces off walls.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class oStarsBanderin : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
