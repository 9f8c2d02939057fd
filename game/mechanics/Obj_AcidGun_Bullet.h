// A drop of acid: falls in an arc, burns the player it touches and leaves
// a puddle where it meets a wall.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_AcidGun_Bullet : public Entity {
public:
    static constexpr double kGravity = 0.3;
    void onUpdate() override;
};

}  // namespace bh
