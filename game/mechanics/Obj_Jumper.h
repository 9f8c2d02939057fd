// A jump pad: a zone in which pressing or releasing jump launches the
// player upward, in the air as well as on the ground.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Jumper : public Entity {
public:
    void onCreate() override;
    void onCollision(Entity& other) override;
    void onDraw(Draw& d) override;
};

}  // namespace bh
