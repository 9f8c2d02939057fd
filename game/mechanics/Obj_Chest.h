// A chest: ten money at once, like ten coins.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Chest : public Entity {
public:
    void onCreate() override;
    void onCollision(Entity& other) override;
};

}  // namespace bh
