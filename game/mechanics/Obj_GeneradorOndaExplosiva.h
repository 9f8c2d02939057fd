// A shock-wave generator: sends out a shock wave when the room starts and
// one every 120 frames after. The generator itself is harmless.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_GeneradorOndaExplosiva : public Entity {
public:
    static constexpr int kEvery = 120;  // frames between waves
    void onCreate() override;
    void onTimer(int slot) override;
};

}  // namespace bh
