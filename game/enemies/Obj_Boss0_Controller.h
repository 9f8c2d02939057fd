// VOVOVIVE's display below the arena: a heart per life left of each hand,
// the boss's name and "HAND" under each row. It goes with the boss.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss0_Controller : public Entity {
public:
    void onUpdate() override;
    void onDraw(Draw& d) override;
};

}  // namespace bh
