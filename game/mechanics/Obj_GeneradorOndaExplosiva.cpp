/*
 * Creation sends the first wave itself and starts timer 0; each expiry sends another and restarts
 * the timer, which would otherwise stop.
 */
#include "game/mechanics/Obj_GeneradorOndaExplosiva.h"

#include "game/mechanics/Obj_OndaExplosiva.h"

namespace bh {

BH_ROOT_KIND(Obj_GeneradorOndaExplosiva, "Spr_GeneradorOndaExplosiva", -2, false);

void Obj_GeneradorOndaExplosiva::onCreate() {
    create<Obj_OndaExplosiva>(x, y);
    setTimer(0, kEvery);
}

void Obj_GeneradorOndaExplosiva::onTimer(int slot) {
    if (slot != 0) return;
    create<Obj_OndaExplosiva>(x, y);
    setTimer(0, kEvery);
}

}  // namespace bh
