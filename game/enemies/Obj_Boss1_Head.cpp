#include "game/enemies/Obj_Boss1_Head.h"

#include "game/enemies/Obj_Boss1_Body.h"
#include "game/enemies/Obj_Boss1_Eye.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_Head, "Spr_Boss1_Head", 25, false);

void Obj_Boss1_Head::onCreate() {
    OscileY = 0;
    setTimer(kBobTimer, kFirstBob);
    game().create<Obj_Boss1_Eye>(x, y);
}

void Obj_Boss1_Head::onTimer(int slot) {
    if (slot != kBobTimer) return;
    OscileY = OscileY == 0 ? kBob : 0;
    setTimer(kBobTimer, kBobEvery);
}

void Obj_Boss1_Head::onUpdate() {
    if (const Entity* body = game().first(kindOf<Obj_Boss1_Body>())) {
        x = body->x;
        y = body->y - kAboveBody + OscileY;
    }
}

void Obj_Boss1_Head::fields(FieldList& f) { f.add("OscileY", OscileY); }

}  // namespace bh
