// A dandelion seed drifting up from a touched dandelion.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class Obj_Particle_DienteLeon : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
