#include "game/splitscreen/Obj_DividedScreen_Goal.h"

#include "game/splitscreen/Obj_DividedScreen_Race.h"
#include "game/splitscreen/oPlayer_Multiplayer.h"

namespace bh {

BH_ROOT_KIND(Obj_DividedScreen_Goal, "Spr_Door", 5, false);

void Obj_DividedScreen_Goal::onCreate() {
    animSpeed = 0;
    listenCollisions(kindOf<oPlayer_Multiplayer>());
}

void Obj_DividedScreen_Goal::onCollision(Entity& other) {
    auto& p = static_cast<oPlayer_Multiplayer&>(other);
    if (Obj_DividedScreen_Race* race = game().first<Obj_DividedScreen_Race>()) {
        if (race->reachGoal(p.PlayerNumb)) frame = 1;
    }
}

}  // namespace bh
