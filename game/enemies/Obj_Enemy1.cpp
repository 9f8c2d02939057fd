#include "game/enemies/Obj_Enemy1.h"

#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_Enemy1, "Spr_Enemy1", 0, false);

void Obj_Enemy1::onCreate() {
    animSpeed = 0.4;
    EndX = 160;
    Displacement = 0;
    Move = "L";
}

// The left leg is walked first and the right one after it in the same
// frame: the frame that turns it from left to right costs no movement, the
// turn back does not.
void Obj_Enemy1::onUpdate() {
    walk("L", -1, "R");
    walk("R", 1, "L");
    if (auto* p = playerAt(*this, x, y)) CrushDeath(*p);
}

void Obj_Enemy1::walk(const char* leg, double sign, const char* next) {
    if (Move != leg) return;
    imageXscale = sign;
    x += sign * kStep;
    Displacement += kStep;
    if (Displacement >= EndX) {
        Displacement = 0;
        Move = next;
    }
}

}  // namespace bh
