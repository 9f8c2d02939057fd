/*
 * Passes a player's touch to CollectMoney, which pays, saves and removes the chest, ignoring one
 * already taken.
 */
#include "game/mechanics/Obj_Chest.h"

#include "game/core/oPlayer.h"
#include "game/mechanics/Obj_Coin.h"

namespace bh {

BH_ROOT_KIND(Obj_Chest, "Spr_Chest", 5, false);

void Obj_Chest::onCreate() { listenCollisions(kindOf<oPlayer>()); }

void Obj_Chest::onCollision(Entity&) { CollectMoney(*this, kChestValue, "S_Chest"); }

}  // namespace bh
