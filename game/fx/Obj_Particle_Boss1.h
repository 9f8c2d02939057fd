// A puff of exhaust from the boss's engine, drifting down.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class Obj_Particle_Boss1 : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
