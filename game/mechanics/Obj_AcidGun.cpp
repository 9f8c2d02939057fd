#include "game/mechanics/Obj_AcidGun.h"

#include "game/mechanics/Obj_AcidGun_Bullet.h"

namespace bh {

BH_ROOT_KIND(Obj_AcidGun, "Spr_AcidGun", -1, false);

// Timer 0 comes after the room's settings, so `mirror` is known there.
void Obj_AcidGun::onTimer(int slot) {
    if (slot == 0) {
        if (mirror) imageXscale = -1;
        // Slot 1 is counted down later in this same frame's timer phase, so
        // it gets one frame more to wait the full kFirstDrop from now.
        setTimer(1, kFirstDrop + 1);
        return;
    }
    if (slot != 1) return;
    double side = mirror ? -1 : 1;
    Entity* drop = create<Obj_AcidGun_Bullet>(x + side * kMuzzleX, y + kMuzzleY);
    drop->setHspeed(side * kDropH);
    drop->setVspeed(kDropV);
    setTimer(1, kReload);
}

}  // namespace bh
