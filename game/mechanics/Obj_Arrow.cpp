#include "game/mechanics/Obj_Arrow.h"

#include "game/base/PlayerBody.h"
#include "game/base/oBlock.h"

namespace bh {

BH_ROOT_KIND(Obj_Arrow, "Spr_Arrow", 0, false);

namespace {}

void Obj_Arrow::onCreate() {
    setSpeed(kSpeed);  // a direction given right after keeps this speed
    imageAngle = direction();
    setTimer(0, kFlightFrames);
    fade = false;
    CanDmg = true;
    listenCollisions(kindOf<PlayerBody>());
    listenCollisions(kindOf<oBlock>());
}

void Obj_Arrow::onUpdate() {
    setVspeed(vspeed() + kGravity);
    if (CanDmg) imageAngle = direction();
    if (!fade) return;
    imageAlpha -= kFadeStep;
    if (imageAlpha < kGoneBelow - kRoundingMargin) destroy();  // steps of 0.1 leave noise
}

void Obj_Arrow::onTimer(int slot) {
    if (slot == 0) fade = true;
}

// A stuck arrow keeps gaining speed from gravity and is stopped again while
// it overlaps the wall, so it only creeps.
void Obj_Arrow::onCollision(Entity& other) {
    if (auto* p = dynamic_cast<PlayerBody*>(&other)) {
        if (CanDmg) CrushDeath(*p);
        return;
    }
    setSpeed(0);
    CanDmg = false;
}

}  // namespace bh
