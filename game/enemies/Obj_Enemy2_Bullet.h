// A spitter's bullet: falls in an arc, kills the player it hits and bursts
// into dust on any solid.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Enemy2_Bullet : public Entity {
public:
    static constexpr double kGravity = 0.2;
    static constexpr int kDust = 15;
    void onCreate() override;
    void onUpdate() override;
    void onCollision(Entity& other) override;
};

}  // namespace bh
