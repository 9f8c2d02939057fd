// Throws up bursts of water drops.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_WaterParticleEmitter : public Entity {
public:
    void onCreate() override;
    void onTimer(int slot) override;
};

}  // namespace bh
