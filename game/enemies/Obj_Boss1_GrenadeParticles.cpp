#include "game/enemies/Obj_Boss1_GrenadeParticles.h"

#include "game/base/oParSolid.h"
#include "game/enemies/Obj_Boss1_Body.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_GrenadeParticles, "Spr_Boss1_Fragment", 9, false);

void Obj_Boss1_GrenadeParticles::onCreate() {
    listenCollisions(kindOf<oParSolid>());
    imageAngle = rng().range(0, 360);
    setSpeed(rng().range(kSpeedMin, kSpeedMax));
    setDirection(rng().range(kFanFrom, kFanTo));
}

void Obj_Boss1_GrenadeParticles::onUpdate() {
    if (!Boss1BodyExists(game())) {
        destroy();
        return;
    }
    setVspeed(vspeed() + kGravity);
    Boss1Kill(*this);
}

void Obj_Boss1_GrenadeParticles::onCollision(Entity& other) { destroy(); }

}  // namespace bh
