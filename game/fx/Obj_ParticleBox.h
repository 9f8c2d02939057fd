// A splinter of a push block that broke; it falls and bounces off walls.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class Obj_ParticleBox : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
