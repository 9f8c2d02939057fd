// Emerging spikes: a strip of spikes that comes out of the floor and sinks
// back. Each frame of the image has its own collision box, so the spikes cut
// only while they are out.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_PinchosSalir : public Entity {
public:
    void onCreate() override;
    void onAnimationEnd() override;
};

}  // namespace bh
