#include "game/mechanics/Obj_AcidGun_Residuo.h"

#include <cmath>

#include "game/base/PlayerBody.h"
#include "game/base/oParSolid.h"
#include "game/base/pixel_mover.h"

namespace bh {

BH_ROOT_KIND(Obj_AcidGun_Residuo, "Spr_AcidGun_Residuo", 1, false);

void Obj_AcidGun_Residuo::onCreate() {
    y = std::round(y);  // puddles lie on whole pixels, flush with the floor
    liftOutOfWall();
    MoveUntilSolid(*this, 0, 1, kDropDistance);
    setTimer(0, kFullFrames);
    fade = false;
}

// A drop is caught a few pixels inside the floor it fell into; its puddle
// lies on top of that floor, not sunk in it. One that hit a wall from the
// side and is still inside after the lift stays where it was.
void Obj_AcidGun_Residuo::liftOutOfWall() {
    double born = y;
    for (int i = 0; i < kLiftLimit && placeMeeting(x, y, solidKind()); ++i) y -= 1;
    if (placeMeeting(x, y, solidKind())) y = born;
}

void Obj_AcidGun_Residuo::onTimer(int slot) {
    if (slot == 0) fade = true;
}

void Obj_AcidGun_Residuo::onUpdate() {
    if (fade) {
        imageAlpha -= kFadeStep;
        if (imageAlpha <= kGoneAt + kRoundingMargin) {
            destroy();
            return;
        }
    }
    if (auto* p = playerAt(*this, x, y)) BurnDeath(*p);
}

}  // namespace bh
