// A water drop thrown up by a water emitter; it falls, pointing where it flies.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class Obj_WaterParticle : public FadingParticle {
public:
    void onCreate() override;
    void onUpdate() override;
};

}  // namespace bh
