#include "game/mechanics/Obj_MisilLauncher.h"

#include "game/base/PlayerBody.h"
#include "game/mechanics/Obj_Misil.h"

namespace bh {

BH_ROOT_KIND(Obj_MisilLauncher, "Spr_MisilLauncher", -1, false);

void Obj_MisilLauncher::onCreate() {
    animSpeed = 0.3;
    CanCreate = true;
}

void Obj_MisilLauncher::onUpdate() {
    if (!CanCreate) return;
    PlayerBody* p = nearestPlayer(*this);
    if (!p || distanceTo(*p) >= kRange) return;
    create<Obj_Misil>(x, y);
    game().playSound("S_MisilLaunch", 3, false);
    CanCreate = false;
    setTimer(0, kReload);
}

void Obj_MisilLauncher::onTimer(int slot) {
    if (slot == 0) CanCreate = true;
}

}  // namespace bh
