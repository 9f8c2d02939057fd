// A flame puff flying from a flame thrower at 9 pixels a frame; it burns out
// at the end of its animation. Touching it is a burn death (its last frames
// are smoke and harmless).
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Flame : public Entity {
public:
    void onCreate() override;
    void onAnimationEnd() override { destroy(); }
};

}  // namespace bh
