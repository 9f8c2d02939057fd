#include "game/mechanics/Obj_Flame.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_Flame, "Spr_Flame", -1, false);
BH_TOUCHABLE(Obj_Flame, Flame);

namespace {
constexpr double kAnimationSpeed = 0.38;
constexpr double kSpeed = 9;  // the direction, set by the thrower, keeps it
}  // namespace

void Obj_Flame::onCreate() {
    animSpeed = kAnimationSpeed;
    setSpeed(kSpeed);
}

}  // namespace bh
