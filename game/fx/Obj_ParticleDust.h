// A dust mote floating down and across, turning slowly.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class Obj_ParticleDust : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
