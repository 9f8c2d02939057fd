#include "game/enemies/eye_turret.h"

#include "engine/maths.h"
#include "game/base/PlayerBody.h"
#include "game/enemies/Obj_BulletTurret.h"
#include "game/enemies/Obj_OjoParpado.h"

namespace bh {

void EyeTurret::onCreate() {
    create<Obj_OjoParpado>(x, y);
    reload = 0;
    ammo = colour.burst;
}

// Without a player the eye is ready again, so it fires the moment one
// comes into range.
void EyeTurret::onUpdate() {
    if (reload > 0) reload -= 1;
    PlayerBody* p = nearestPlayer(*this);
    if (!p) {
        reload = 0;
        ammo = colour.burst;
        return;
    }
    if (distanceTo(*p) >= colour.range) return;
    setDirection(pointDirection(x, y, p->x, p->y));
    if (colour.turnsImage) imageAngle = direction();
    if (reload < 1 && (colour.burst == 0 || ammo > 0)) shoot();
}

void EyeTurret::shoot() {
    Obj_BulletTurret* b = create<Obj_BulletTurret>(x, y);
    b->setDirection(direction());
    b->col = colour.col;
    game().playSound("S_OjoShot", 3, false);
    if (colour.burst == 0) {
        reload = (double)rng().irange(colour.reloadMin, colour.reloadMax);
        return;
    }
    reload = kBurstGap;
    ammo -= 1;
    if (ammo <= 0) {
        ammo = colour.burst;
        reload = (double)rng().irange(colour.reloadMin, colour.reloadMax);
    }
}

// The pupil is never turned: it slides toward where the eye looks.
void EyeTurret::onDraw(Draw& d) {
    d.self(*this);
    d.sprite("Spr_OjoBrillo", 0, x, y);
    d.sprite("Spr_OjoPupila", colour.pupilFrame, x + lengthdirX(kPupilOffset, direction()),
             y + lengthdirY(kPupilOffset, direction()));
}

void EyeTurret::fields(FieldList& f) {
    f.add("reload", reload);
    if (colour.burst > 0) f.add("ammo", ammo);
}

}  // namespace bh
