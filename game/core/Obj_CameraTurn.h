// A camera-turn zone: touching it turns the picture upside down until the
// player dies.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_CameraTurn : public Entity {
public:
    void onCreate() override;
    void onCollision(Entity& other) override;
};

}  // namespace bh
