/*
 * Runs the boss as a small state machine on two timers. The choose timer picks an attack and
 * writes it in State; the update that follows carries it out and puts State back to Neutral. A
 * volley sets the choose timer again itself, but after a hand attack the hand does so, on its
 * return or its death.
 */
#include "game/enemies/Obj_Boss0.h"

#include "game/enemies/Obj_Boss0_Controller.h"
#include "game/enemies/Obj_Boss0_HandL.h"
#include "game/enemies/Obj_Boss0_HandR.h"
#include "game/enemies/Obj_Boss0_Laser.h"
#include "game/fx/Obj_SmallExplosion.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss0, "Spr_Boss0", 20, false);

void Obj_Boss0::onCreate() {
    game().create<Obj_Boss0_Controller>(0, 0);
    pathStart("Path_Boss0", kPathSpeed, PathEnd::Restart, false);
    State = "Neutral";
    Bullets = kVolleyShots;
    setTimer(kChooseTimer, kFirstAttack);
}

void Obj_Boss0::onTimer(int slot) {
    if (slot == kChooseTimer) chooseAttack();
    if (slot != kVolleyTimer) return;
    if (Bullets > 0) {
        fireShot();
        setTimer(kVolleyTimer, kShotEvery);
    }
    // The run that fires the last shot gets here too, but the volley timer it has just set runs
    // once more 7 frames later and restarts the wait, so the next attack comes 67 frames after the
    // last shot.
    if (Bullets < 1) setTimer(kChooseTimer, kAfterVolley);
}

// A hand that is gone cannot attack: draw again next frame.
void Obj_Boss0::chooseAttack() {
    AttackType = static_cast<int>(rng().irange(0, 2));
    if (AttackType == 0) {
        if (game().exists(kindOf<Obj_Boss0_HandR>())) State = "Ataque_ManoDerecha";
        else setTimer(kChooseTimer, 1);
    } else if (AttackType == 1) {
        if (game().exists(kindOf<Obj_Boss0_HandL>())) State = "Ataque_ManoIzquierda";
        else setTimer(kChooseTimer, 1);
    } else {
        State = "Ataque_Laser";
        Bullets = kVolleyShots;
    }
}

void Obj_Boss0::onUpdate() {
    if (State == "Ataque_ManoDerecha") sendHand(kindOf<Obj_Boss0_HandR>());
    if (State == "Ataque_ManoIzquierda") sendHand(kindOf<Obj_Boss0_HandL>());
    if (State == "Ataque_Laser") {
        fireShot();
        setTimer(kVolleyTimer, kShotEvery);
        State = "Neutral";
    }
    // The hands are not created here: with neither in the room by the first update, the boss would
    // explode at once.
    if (!game().exists(kindOf<Obj_Boss0_HandR>()) && !game().exists(kindOf<Obj_Boss0_HandL>())) explode();
}

void Obj_Boss0::sendHand(KindId kind) {
    if (auto* hand = dynamic_cast<Boss0Hand*>(game().first(kind))) {
        hand->Attack = 1;
        // Until this timer runs out the hand follows the player; then it slams.
        hand->setTimer(Boss0Hand::kSlamTimer, static_cast<double>(rng().irange(130, 180)));
    }
    State = "Neutral";
}

// A shot counts even when nobody is there to aim at (it removes itself).
void Obj_Boss0::fireShot() {
    game().create<Obj_Boss0_Laser>(x, y - kMuzzleAbove);
    Bullets -= 1;
}

void Obj_Boss0::explode() {
    Game& g = game();
    g.createByName("Obj_Door", kDoorX, kDoorY);
    createSmallExplosion(g, kDoorX + 16, kDoorY + 16, ExplosionColour::Black);
    createSmallExplosion(g, x, y, ExplosionColour::Red);
    g.playSound("S_BossExplode", 5, false);
    destroy();
}

void Obj_Boss0::fields(FieldList& f) {
    f.add("State", State);
    f.add("AttackType", AttackType);
    f.add("Bullets", Bullets);
}

}  // namespace bh
