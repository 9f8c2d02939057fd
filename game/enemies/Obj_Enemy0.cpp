#include "game/enemies/Obj_Enemy0.h"
#include "game/base/PlayerBody.h"

#include <cmath>

#include "game/base/oBlock.h"
#include "game/base/pixel_mover.h"
#include "game/enemies/Obj_BulletTurret.h"
#include "game/mechanics/oPushBlock.h"

namespace bh {

BH_KIND(Obj_Enemy0, Obj_EnemyParent, "Spr_Enemy0", 0, false);
BH_KEEP_AWAKE(Obj_Enemy0);
BH_PLACED_LIMIT(Obj_Enemy0, kMostMoversOfAKind);

namespace {
KindId wall() { return kindOf<oBlock>(); }
}  // namespace

void Obj_Enemy0::onCreate() {
    animSpeed = 0.32;
    dir = -1;
    hsp = vsp = 0;
    listenCollisions(kindOf<oPushBlock>());
    listenCollisions(kindOf<Obj_BulletTurret>());
}

// `dir` is read every frame, so a room setting takes effect at once.
void Obj_Enemy0::onUpdate() {
    hsp = dir * movespeed;
    vsp += grav;
    imageXscale = dir;
    turnAt(wall());
    turnAt(kindOf<Obj_EnemyParent>());
    x += hsp;
    // Falling goes pixel by pixel: no floor is too thin to land on.
    if (vsp != 0 && MoveUntilMeeting(*this, 0, Sign(vsp), std::fabs(vsp), wall()) < std::fabs(vsp)) vsp = 0;
    // Walkers are never put to sleep, but the floors far from the view are:
    // one that fell through them is gone for good.
    if (y > game().room().height + kFallMargin) {
        destroy();
        return;
    }
    meetPlayer();
}

// Walks up to what is in the way, stopping a pixel short, and turns back.
void Obj_Enemy0::turnAt(KindId k) {
    if (hsp == 0 || !placeMeeting(x + hsp, y, k)) return;
    MoveUntilMeeting(*this, Sign(hsp), 0, std::fabs(hsp), k);
    hsp = 0;
    dir = -dir;
}

void Obj_Enemy0::meetPlayer() {
    auto* p = playerAt(*this, x, y);
    if (!p) return;
    if (p->y < y - kStompAbove) {
        p->v = -p->jumpHeight;
        p->state = PlayerBody::JUMP;
        EnemyDeath(*this);
    } else {
        CrushDeath(*p);
    }
}

// A push block dropped on the walker kills it; one it walks into turns it.
// A turret bullet kills it (the bullet ends itself in its own handler).
void Obj_Enemy0::onCollision(Entity& other) {
    if (!alive()) return;
    if (other.isA(kindOf<oPushBlock>())) {
        if (FallsOnto(other, *this)) {
            EnemyDeath(*this);
        } else {
            hsp = 0;
            dir = -dir;
        }
        return;
    }
    EnemyDeath(*this);
}

}  // namespace bh
