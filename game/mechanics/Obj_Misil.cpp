#include "game/mechanics/Obj_Misil.h"

#include "engine/maths.h"
#include "game/base/Obj_Pinchos.h"
#include "game/base/PlayerBody.h"
#include "game/base/oParSolid.h"
#include "game/fx/Obj_SmokePuff.h"
#include "game/mechanics/Obj_Sierra.h"

namespace bh {

BH_ROOT_KIND(Obj_Misil, "Spr_Misil", 0, false);

void Obj_Misil::onCreate() {
    Offline = true;
    setTimer(0, kLaunchFrames);
    setVspeed(kLaunchSpeed);
    // Another missile, a saw or spikes end it.
    for (KindId k : {kindOf<Obj_Misil>(), kindOf<Obj_Sierra>(), kindOf<Obj_Pinchos>()}) listenCollisions(k);
}

void Obj_Misil::onTimer(int slot) {
    if (slot != 0) return;
    Offline = false;
    setSpeed(0);
    if (PlayerBody* p = nearestPlayer(*this)) setDirection(pointDirection(x, y, p->x, p->y));
}

void Obj_Misil::onUpdate() {
    if (Offline) {
        imageAngle += kTumble;
        if (vspeed() < 0) setVspeed(vspeed() + kLaunchSlowing);
    } else {
        home();
    }
    if (alive() && !anyPlayer(game())) destroy();
}

void Obj_Misil::home() {
    create<Obj_SmokePuff>(x, y);
    PlayerBody* p = nearestPlayer(*this);
    if (p) {
        tx = p->x;
        ty = p->y;
        setDirection(angle_rotate(direction(), pointDirection(x, y, tx, ty), kTurnLimit));
        x += lengthdirX(kHomingSpeed, direction());
        y += lengthdirY(kHomingSpeed, direction());
    }
    imageAngle = direction();
    if (PlayerBody* hit = playerAt(*this, x, y)) CrushDeath(*hit);
    if (placeMeeting(x, y, kindOf<oParSolid>())) destroy();
}

// Each missile of a colliding pair ends itself.
void Obj_Misil::onCollision(Entity&) { destroy(); }

}  // namespace bh
