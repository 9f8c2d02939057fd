// Lets dust motes float now and then, and ends its room: 400 frames after it
// appears it starts the fade-out to the next room, unless one (a skip) is
// already running.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_DustParticleEmitter : public Entity {
public:
    void onCreate() override;
    void onTimer(int slot) override;
};

}  // namespace bh
