#include "game/enemies/boss1_volley_orb.h"

#include "game/enemies/Obj_Boss1_Body.h"
#include "game/enemies/Obj_Boss1_Head.h"
#include "game/enemies/Obj_Boss1_OrbGrow.h"
#include "game/enemies/Obj_Boss1_OrbLeft.h"
#include "game/enemies/Obj_Boss1_OrbRight.h"

namespace bh {

bool Boss1VolleyOrbsFlying(const Game& g) {
    return g.exists(kindOf<Obj_Boss1_OrbRight>()) || g.exists(kindOf<Obj_Boss1_OrbLeft>());
}

void Boss1VolleyOrb::onCreate() { pathStart(pathName(), kSpeed, PathEnd::Stop, false); }

// Nothing of the fight outlives the body.
void Boss1VolleyOrb::onUpdate() {
    if (!Boss1BodyExists(game())) destroy();
}

// An orb that arrives once the gathering orb has fired its last missile
// makes nothing: the volley is over.
void Boss1VolleyOrb::onPathEnd() {
    Game& g = game();
    if (auto* grow = g.first<Obj_Boss1_OrbGrow>()) {
        grow->gather();
    } else {
        const Entity* head = g.first(kindOf<Obj_Boss1_Head>());
        g.create<Obj_Boss1_OrbGrow>(head ? double(head->x) : double(x), y);
    }
    destroy();
}

}  // namespace bh
