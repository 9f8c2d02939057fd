#include "game/enemies/boss1_hand.h"

#include <cmath>

#include "engine/maths.h"
#include "game/base/PlayerBody.h"
#include "game/enemies/Obj_Boss1_Body.h"
#include "game/enemies/Obj_Boss1_SmallOrb.h"

namespace bh {

void Boss1Hand::onCreate() {
    CanAttack = 0;
    CanTurn = 1;
}

void Boss1Hand::aimAt(double dir) {
    setDirection(dir);
    imageAngle = direction();
}

void Boss1Hand::onBeginUpdate() {
    if (!CanAttack) return;
    auto* orb = game().create<Obj_Boss1_SmallOrb>(x, y);
    // With nobody to aim at, the orb flies the way the hand points.
    if (orb && !anyPlayer(game())) orb->setDirection(direction());
    game().playSound("S_Boss1_Orb", 3, false);
    CanAttack = 0;
    setTimer(kNextAttackTimer, kNextAttackAfterOrb);
}

void Boss1Hand::onTimer(int slot) {
    if (slot != kNextAttackTimer) return;
    if (auto* body = game().first<Obj_Boss1_Body>()) body->CanAttack = 1;
}

// Aims, but stays put: its speed stays 0, only its direction turns.
void Boss1Hand::onEndUpdate() {
    if (!CanTurn) return;
    if (const PlayerBody* player = nearestPlayer(*this)) aimAt(pointDirection(x, y, player->x, player->y));
}

// A hand aiming left is drawn upside down, so its thumb stays on top.
void Boss1Hand::onDraw(Draw& d) {
    double a = imageAngle;
    bool left = std::cos(degToRad(a)) < 0;
    d.sprite(sprite, frame, x, y, imageXscale, left ? -imageYscale : double(imageYscale), a, imageBlend,
             imageAlpha);
}

void Boss1Hand::fields(FieldList& f) {
    f.add("CanAttack", CanAttack);
    f.add("CanTurn", CanTurn);
}

}  // namespace bh
