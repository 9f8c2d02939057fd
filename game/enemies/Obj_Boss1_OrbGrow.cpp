#include "game/enemies/Obj_Boss1_OrbGrow.h"

#include <cmath>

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

void Obj_Boss1_OrbGrow::onDraw(Draw& d) {
    if (imageAlpha <= 0) return;
    constexpr double kRadius = 6.5;  // of the picture at scale 1
    constexpr Color kCore{248, 184, 212}, kRim{91, 58, 140}, kEdge{46, 31, 77};
    double r = kRadius * std::fabs(double(imageXscale));
    d.setAlpha(imageAlpha);
    d.circleGradient(x, y, r, kCore, kRim);
    d.setColor(kEdge);
    d.circle(x, y, r, true);
    d.sprite(sprite, frame, x, y, 1, 1, 0, kWhite, imageAlpha);
}

void Obj_Boss1_OrbGrow::fields(FieldList& f) {
    f.add("Orbs", Orbs);
    f.add("Prepare", Prepare);
    f.add("Shoot", Shoot);
}

}  // namespace bh
