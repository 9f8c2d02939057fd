#include "game/enemies/Obj_Enemy2.h"

#include "game/base/PlayerBody.h"
#include "game/enemies/Obj_Enemy2_Bullet.h"

namespace bh {

BH_ROOT_KIND(Obj_Enemy2, "Spr_Enemy2", 0, false);

namespace {
constexpr double kFaceLeftX = 5, kFaceRightX = 10, kFaceY = 7;
}  // namespace

void Obj_Enemy2::onCreate() {
    setTimer(0, kFirstVolley);
    Count = kFirstAnger;
    State = "Normal";
}

void Obj_Enemy2::onTimer(int slot) {
    if (slot == 0) {
        for (double side : {-1.0, 1.0}) {
            Entity* b = create<Obj_Enemy2_Bullet>(x + kMouthX, y);
            b->setHspeed(side * kBulletH);
            b->setVspeed(kBulletV);
        }
        setTimer(0, kVolleyEvery);
        // Slot 1 is counted down later in this same timer phase: one frame
        // more, so the calm comes the full kCalmAfter after the volley.
        setTimer(1, kCalmAfter + 1);
    } else if (slot == 1) {
        Count = kCalmFrames;
        State = "Normal";
    }
}

void Obj_Enemy2::onUpdate() {
    if (auto* p = playerAt(*this, x, y)) CrushDeath(*p);
    if (Count > 0) Count -= 1;
    if (Count <= 0) State = "Enfadado";
}

// The face looks toward the player (left when there is none).
void Obj_Enemy2::onDraw(Draw& d) {
    d.self(*this);
    PlayerBody* p = nearestPlayer(*this);
    bool lookRight = p && p->x > x + kMouthX;
    const char* face = State == "Normal" ? "Spr_Enemy2_Face" : "Spr_Enemy2_FaceAngry";
    d.sprite(face, 0, x + (lookRight ? kFaceRightX : kFaceLeftX), y + kFaceY, 1, 1, 0, kWhite, imageAlpha);
}

}  // namespace bh
