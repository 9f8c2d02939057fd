// A splinter of a saw that broke; it falls and bounces off walls.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class Obj_ParticleSierra : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
