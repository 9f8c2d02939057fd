#include "game/mechanics/Obj_Chest.h"

#include "game/base/PlayerBody.h"
#include "game/mechanics/Obj_Coin.h"

namespace bh {

BH_ROOT_KIND(Obj_Chest, "Spr_Chest", 5, false);

void Obj_Chest::onCreate() { listenCollisions(kindOf<PlayerBody>()); }

void Obj_Chest::onCollision(Entity&) { CollectMoney(*this, kChestValue, "S_Chest"); }

}  // namespace bh
