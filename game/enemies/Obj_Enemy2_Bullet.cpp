#include "game/enemies/Obj_Enemy2_Bullet.h"

#include "game/base/PlayerBody.h"
#include "game/base/oParSolid.h"
#include "game/mechanics/projectile.h"

namespace bh {

BH_ROOT_KIND(Obj_Enemy2_Bullet, "Spr_Enemy2_Bullet", 0, false);

void Obj_Enemy2_Bullet::onCreate() { listenCollisions(kindOf<oParSolid>()); }

void Obj_Enemy2_Bullet::onUpdate() {
    // Lobbed at -4, it stops rising after 20 updates.
    setVspeed(vspeed() + kGravity);
    if (auto* p = playerAt(*this, x, y)) {
        CrushDeath(*p);
        destroy();
        return;
    }
    if (OutsideRoom(*this)) destroy();
}

void Obj_Enemy2_Bullet::onCollision(Entity&) {
    if (!alive()) return;
    BurstIntoDust(*this, kDust);
    destroy();
}

}  // namespace bh
