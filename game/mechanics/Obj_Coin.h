// A coin: one money for the player who touches it, kept in the save file at
// once. Gone for the rest of the visit; entering the level again brings it
// back.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Coin : public Entity {
public:
    void onCreate() override;
    void onCollision(Entity& other) override;
};

inline constexpr double kCoinValue = 1, kChestValue = 10;

// What taking a coin or a chest does: sparks, its sound, `Money` and
// `TotalCoins` raised by `value` and written to the save file in the same
// frame, and the pickup removed.
void CollectMoney(Entity& pickup, double value, const char* sound);

}  // namespace bh
