// A drop of blood thrown out by a death or a stomp; it falls and bounces off walls.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class oBlood : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
