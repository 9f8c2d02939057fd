// ICY's display on the face of the ground below the arena: a heart for
// every life it has left and its name. It goes with the boss.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss2_Controller : public Entity {
public:
    static constexpr double kHeartsY = 295, kNameY = 275;
    static constexpr double kHeartsFrom = -100;  // from the room's middle
    static constexpr double kHeartStep = 28;

    void onUpdate() override;
    void onDraw(Draw& d) override;
};

}  // namespace bh
