// An arrow: flies under gravity and kills the player it hits until it
// sticks in a wall; then it fades out, harmless.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Arrow : public Entity {
public:
    static constexpr double kSpeed = 14, kGravity = 1;
    static constexpr int kFlightFrames = 90;
    static constexpr double kFadeStep = 0.1, kGoneBelow = 0.25;

    bool fade = false;   // fading out
    bool CanDmg = true;  // still flying and harmful

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int slot) override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override {
        f.add("fade", fade);
        f.add("CanDmg", CanDmg);
    }
};

}  // namespace bh
