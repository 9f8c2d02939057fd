// A leaf falling from a tree, turning slowly.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class Obj_LeafParticle : public FadingParticle {
public:
    void onCreate() override;
};

}  // namespace bh
