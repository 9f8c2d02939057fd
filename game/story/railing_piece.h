// What the three pieces of the broken railing share: each flies off at its
// own speed in a direction from its own range, turned at random, falls 1
// pixel a frame faster every frame, begins to fade 45 to 50 frames after
// the break (0.1 a frame) and is gone below 0.25, or once it leaves the room.
#pragma once

#include "game/fx/fading_particle.h"

namespace bh {

class RailingPiece : public FadingParticle {
public:
    void onUpdate() override;

protected:
    void flyOff(double speed, double directionFrom, double directionTo);
};

}  // namespace bh
