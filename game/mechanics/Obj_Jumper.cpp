#include "game/mechanics/Obj_Jumper.h"

#include "game/core/oPlayer.h"

namespace bh {

BH_KIND(Obj_Jumper, "", "Spr_Jumper", 0, false);

namespace {
constexpr double kExtraLift = 2;  // pixels per frame above the player's own jump
}

// The pad acts in the contact phase, after every update: when the player
// jumps off the ground inside the pad in the same frame, the pad's launch is
// the one that holds, whichever of the two was made first.
void Obj_Jumper::onCreate() { listenCollisions(kindOf<oPlayer>()); }

// Both the press and the release launch, and each launch is a counted jump.
void Obj_Jumper::onCollision(Entity& other) {
    auto* p = dynamic_cast<oPlayer*>(&other);
    if (!p || !p->alive()) return;
    if (!input().pressed(key::Space) && !input().released(key::Space)) return;
    p->v = -(p->jumpHeight + kExtraLift);
    p->state = oPlayer::JUMP;
    CountJump(globals());
}

}  // namespace bh
