#include "game/enemies/Obj_Boss1_Eye.h"

#include "engine/maths.h"
#include "game/base/PlayerBody.h"
#include "game/enemies/Obj_Boss1_Head.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_Eye, "Spr_Boss1_Eye", 24, false);

bool Obj_Boss1_Eye::followHead() {
    const Entity* head = game().first(kindOf<Obj_Boss1_Head>());
    if (!head) {
        destroy();
        return false;
    }
    x = head->x;
    y = head->y;
    return true;
}

void Obj_Boss1_Eye::onBeginUpdate() { followHead(); }

void Obj_Boss1_Eye::onUpdate() {
    if (!followHead()) return;
    if (const PlayerBody* player = nearestPlayer(*this)) {
        setDirection(pointDirection(x, y, player->x, player->y));
        imageAngle = direction();
    }
}

void Obj_Boss1_Eye::onEndUpdate() { followHead(); }

}  // namespace bh
