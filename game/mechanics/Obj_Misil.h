// A missile: rises tumbling for 35 frames, then homes in on the player,
// turning at most 4.4 degrees a frame, and leaves a trail of smoke. Walls,
// saws, spikes and other missiles end it; so does the player's death.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Misil : public Entity {
public:
    static constexpr int kLaunchFrames = 35;
    static constexpr double kLaunchSpeed = -3, kLaunchSlowing = 0.02, kTumble = 8;
    static constexpr double kHomingSpeed = 7.2, kTurnLimit = 4.4;

    bool Offline = true;    // still in its launch phase
    double tx = 0, ty = 0;  // the target: where the player is

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override {
        f.add("Offline", Offline);
        f.add("tx", tx);
        f.add("ty", ty);
    }

private:
    void home();
};

}  // namespace bh
