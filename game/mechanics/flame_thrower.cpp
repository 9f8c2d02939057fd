#include "game/mechanics/flame_thrower.h"

#include <cmath>

#include "game/mechanics/Obj_Flame.h"

namespace bh {

namespace {
constexpr int kFireTimer = 0, kFlameRestTimer = 1;
constexpr int kFirstFlameFrom = 8, kFirstFlameTo = 15;
constexpr double kFlameEvery = 2;
constexpr int kRestFrom = 60, kRestTo = 90;
}  // namespace

void FlameThrower::onCreate() {
    Count = burst;
    setTimer(kFireTimer, (double)rng().irange(kFirstFlameFrom, kFirstFlameTo));
}

void FlameThrower::onTimer(int slot) {
    if (slot == kFireTimer) {
        if (Count > 0) fire();
        if (Count < 1 && timer(kFlameRestTimer) < 1)
            setTimer(kFlameRestTimer, (double)rng().irange(kRestFrom, kRestTo));
    } else if (slot == kFlameRestTimer) {
        Count = burst;
        setTimer(kFireTimer, kFlameEvery);
    }
}

// The flame keeps the direction it was fired in, however the thrower turns on.
void FlameThrower::fire() {
    create<Obj_Flame>(x, y)->setDirection(imageAngle);
    Count -= 1;
    setTimer(kFireTimer, kFlameEvery);
}

void FlameThrower::onUpdate() {
    if (turnPerFrame != 0) imageAngle = std::fmod(imageAngle + turnPerFrame, 360.0);
}

}  // namespace bh
