#include "game/enemies/Obj_BulletDivisionBlue.h"

#include "game/base/PlayerBody.h"
#include "game/enemies/Obj_BulletTurret.h"

namespace bh {

BH_ROOT_KIND(Obj_BulletDivisionBlue, "Spr_BulletDivisionBlue", 0, false);

void Obj_BulletDivisionBlue::onCreate() { ListenForShotStoppers(*this); }

void Obj_BulletDivisionBlue::onUpdate() {
    if (!anyPlayer(game())) {
        destroy();
        return;
    }
    setVspeed(vspeed() + kGravity);
    if (auto* p = playerAt(*this, x, y)) {
        CrushDeath(*p);
        destroy();
    }
}

void Obj_BulletDivisionBlue::onEndUpdate() {
    if (view.left(*this) || OutsideRoom(*this)) destroy();
}

void Obj_BulletDivisionBlue::onCollision(Entity&) {
    // The update or another contact may already have destroyed it this frame; without this check
    // it would burst again.
    if (!alive()) return;
    BurstIntoDust(*this, kDust);
    destroy();
}

}  // namespace bh
