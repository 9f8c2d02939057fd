#include "game/enemies/Obj_Boss1_OrbGrow.h"

#include "game/enemies/Obj_Boss1_Body.h"
#include "game/enemies/Obj_Boss1_MiniMissiles.h"
#include "game/enemies/boss1_volley_orb.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_OrbGrow, "Spr_Boss1_OrbGrow", 11, false);

void Obj_Boss1_OrbGrow::onCreate() {
    Orbs = 1;
    Prepare = 1;
    Shoot = 0;
    imageXscale = 1;
    imageYscale = 1;
}

void Obj_Boss1_OrbGrow::gather() {
    if (done) return;
    imageXscale += kGrowth;
    imageYscale += kGrowth;
    Orbs += 1;
}

void Obj_Boss1_OrbGrow::onBeginUpdate() {
    if (Prepare) {
        const auto* body = game().first<Obj_Boss1_Body>();
        if (body && body->Bullets < 1) {
            setTimer(kShootTimer, kFirstShot);
            Prepare = 0;
        }
    }
    if (Shoot) fire();
}

void Obj_Boss1_OrbGrow::fire() {
    Shoot = 0;
    if (Orbs > 0) {
        imageXscale -= kGrowth;
        imageYscale -= kGrowth;
        game().create<Obj_Boss1_MiniMissiles>(x, y);
        game().playSound("S_Boss1_Missile", 2, false);
        Orbs -= 1;
    }
    if (Orbs >= 1 || Boss1VolleyOrbsFlying(game())) {
        setTimer(kShootTimer, kShotEvery);
        return;
    }
    done = true;
    imageAlpha = 0;
    setTimer(kDoneTimer, kNextAttackAfter);
}

void Obj_Boss1_OrbGrow::onTimer(int slot) {
    if (slot == kShootTimer) Shoot = 1;
    if (slot == kDoneTimer) {
        if (auto* body = game().first<Obj_Boss1_Body>()) body->CanAttack = 1;
        destroy();
    }
}

void Obj_Boss1_OrbGrow::onUpdate() {
    if (!Boss1BodyExists(game())) destroy();
}

void Obj_Boss1_OrbGrow::fields(FieldList& f) {
    f.add("Orbs", Orbs);
    f.add("Prepare", Prepare);
    f.add("Shoot", Shoot);
}

}  // namespace bh
