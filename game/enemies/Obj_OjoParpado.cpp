/*
 * Loops between a wait on timer 0 and one run of the animation, whose end stops it and sets the
 * timer again.
 */
#include "game/enemies/Obj_OjoParpado.h"

namespace bh {

BH_ROOT_KIND(Obj_OjoParpado, "Spr_OjoParpado", -1, false);

void Obj_OjoParpado::onCreate() {
    animSpeed = 0;
    setTimer(0, kFirstBlink);
}

void Obj_OjoParpado::onTimer(int slot) {
    if (slot == 0) animSpeed = kBlinkSpeed;
}

void Obj_OjoParpado::onAnimationEnd() {
    animSpeed = 0;
    frame = 0;
    setTimer(0, kBlinkEvery);
}

}  // namespace bh
