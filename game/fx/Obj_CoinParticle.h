// A spark from a coin or a chest; its creator sets its direction.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class Obj_CoinParticle : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
