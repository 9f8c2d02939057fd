// A fragment of the grenade: thrown up in a fan at 3 to 8 pixels a frame, it
// falls under gravity, is gone at the first solid and kills the player it
// touches (the boss kill).
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss1_GrenadeParticles : public Entity {
public:
    static constexpr double kGravity = 0.13;
    static constexpr double kSpeedMin = 3, kSpeedMax = 8, kFanFrom = 1, kFanTo = 179;

    void onCreate() override;
    void onUpdate() override;
    void onCollision(Entity& other) override;
};

}  // namespace bh
