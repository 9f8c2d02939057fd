// One shot of VOVOVIVE's laser volley: aimed at the player when fired, fast
// and straight; it burns the player (through the player's contact table),
// ends on a wall and is removed once it has left the room.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss0_Laser : public Entity {
public:
    static constexpr double kSpeed = 15;
    static constexpr double kOutsideMargin = 64;  // how far past the room's edge a shot may fly

    void onCreate() override;
    void onCollision(Entity& other) override;
    void onEndUpdate() override;
};

}  // namespace bh
