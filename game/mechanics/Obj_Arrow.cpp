#include "game/mechanics/Obj_Arrow.h"

#include "game/base/PlayerBody.h"
#include "game/base/oBlock.h"

namespace bh {

BH_ROOT_KIND(Obj_Arrow, "Spr_Arrow", 0, false);
// An arrow lives about 98 frames; one put to sleep beside a pit would keep
// its fade timer for ever.
BH_KEEP_AWAKE(Obj_Arrow);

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
    // Gone once wholly outside the room (fallen into a pit, shot past an edge).
    const Box& b = bbox();
    const Room& r = game().room();
    if (b.bottom < 0 || b.top > r.height || b.right < 0 || b.left > r.width) {
        destroy();
        return;
    }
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
