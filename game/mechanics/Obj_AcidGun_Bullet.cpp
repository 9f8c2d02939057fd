#include "game/mechanics/Obj_AcidGun_Bullet.h"

#include "game/base/PlayerBody.h"
#include "game/base/oBlock.h"
#include "game/mechanics/Obj_AcidGun_Residuo.h"
#include "game/mechanics/projectile.h"

namespace bh {

BH_ROOT_KIND(Obj_AcidGun_Bullet, "Spr_AcidGun_Bullet", 0, false);

void Obj_AcidGun_Bullet::onUpdate() {
    setVspeed(vspeed() + kGravity);
    imageAngle = direction();
    if (placeMeeting(x, y, kindOf<oBlock>())) {
        create<Obj_AcidGun_Residuo>(x, y);
        destroy();
        return;
    }
    if (auto* p = playerAt(*this, x, y)) BurnDeath(*p);
    if (OutsideRoom(*this)) destroy();
}

}  // namespace bh
