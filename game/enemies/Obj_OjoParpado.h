// An eye's eyelid: blinks once every 60 frames (plus the blink itself).
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_OjoParpado : public Entity {
public:
    static constexpr int kFirstBlink = 20, kBlinkEvery = 60;
    static constexpr double kBlinkSpeed = 0.35;
    void onCreate() override;
    void onTimer(int slot) override;
    void onAnimationEnd() override;
};

}  // namespace bh
