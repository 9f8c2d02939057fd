// The end of a race: the first player to touch it wins the round (players
// touching it on the same frame share the win). It tells the race
// controller; it records nothing and leads nowhere by itself.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_DividedScreen_Goal : public Entity {
public:
    void onCreate() override;
    void onCollision(Entity& other) override;
};

}  // namespace bh
