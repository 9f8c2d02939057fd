// The gathering orb above the head: each volley orb that arrives makes it
// half a scale bigger. 30 frames after the volley's last orb left a hand it
// fires one homing missile per orb gathered, 25 frames apart, shrinking by
// half a scale each; 90 frames after the last the body may attack again.
// While an orb of the volley is still on its way it waits for it, so every
// orb of the volley is fired and the volley hands the body one attack only.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss1_OrbGrow : public Entity {
public:
    static constexpr double kGrowth = 0.5;  // scale per orb
    static constexpr int kFirstShot = 30, kShotEvery = 25, kNextAttackAfter = 90;
    enum Timer { kShootTimer = 0, kDoneTimer = 1 };

    int Orbs = 1;     // gathered and not yet fired
    int Prepare = 1;  // waiting for the volley to end
    int Shoot = 0;    // fire now

    // One more volley orb has arrived (nothing once the last missile left).
    void gather();
    bool finished() const { return done; }

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    // A smooth glowing ball as big as its scale, its swirl on top; a small
    // picture scaled up that far would be all blocks.
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

private:
    void fire();
    bool done = false;  // the last missile has left; it is invisible now
};

}  // namespace bh
