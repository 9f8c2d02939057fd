#include "game/core/Obj_CheckPointOff.h"

#include "game/base/PlayerBody.h"
#include "game/core/Obj_CheckPointOn.h"
#include "game/core/Obj_Respawn.h"

namespace bh {

BH_ROOT_KIND(Obj_CheckPointOff, "Spr_CheckPointOff", 10, false);

// Markers and flags may be asleep far from the view: wake them before
// removing them, so that no stale one survives.
static void removeAll(Game& g, KindId kind) {
    for (Entity* e : g.all(kind, true)) {
        g.resume(e);
        e->destroy();
    }
}

bool Obj_CheckPointOff::reachedBy(const Entity& player) const {
    return player.x >= x && player.y <= y + kReachBelow;
}

void Obj_CheckPointOff::onUpdate() {
    Entity* player = nearestPlayer(*this);
    if (player && reachedBy(*player)) reach();
}

void Obj_CheckPointOff::reach() {
    Game& g = game();
    removeAll(g, kindOf<Obj_Respawn>());
    g.create<Obj_Respawn>(x + 16, y + 16);
    removeAll(g, kindOf<Obj_CheckPointOn>());
    g.create<Obj_CheckPointOn>(x, y);
    g.playSound("S_Banderin", 1, false);
    for (int i = 0; i < kStars; ++i)
        g.createByName("oStarsBanderin", x + rng().range(-12, 12), y + rng().range(-12, 12));
    destroy();
}

}  // namespace bh
