// The grenade: thrown from the head a little left or right, it falls under
// gravity, spins, keeps half of its speed off a wall, and after 20 to 25
// frames bursts into a fountain of fragments; 90 frames later the body may
// attack again.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss1_Grenade : public Entity {
public:
    static constexpr double kSpeed = 5, kGravity = 0.2, kSpin = 10, kBounceKeeps = 0.5;
    static constexpr double kRightward = 10, kLeftward = 170;
    static constexpr double kFuseMin = 20, kFuseMax = 25;
    static constexpr double kSpread = 12;  // fragments start this far around it
    static constexpr int kNextAttackAfter = 90;
    enum Timer { kFuseTimer = 0 };

    int Particles = 0;  // fragments to release

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override;

private:
    void burst();
    long long bouncedIn = -1;
};

}  // namespace bh
