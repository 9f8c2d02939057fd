#include "game/mechanics/Obj_Coin.h"

#include "game/base/PlayerBody.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/fx/Obj_CoinParticle.h"

namespace bh {

BH_ROOT_KIND(Obj_Coin, "Spr_Coin", 5, false);

namespace {
constexpr int kSparks = 30;
constexpr double kCoinSparkSpread = 8;  // pixels either side of the pickup
constexpr double kSpinSpeed = 0.3;
constexpr int kLastCoinStartFrame = 3;  // coins start at different frames of the spin
constexpr int kPickupPriority = 2;
}  // namespace

void CollectMoney(Entity& pickup, double value, const char* sound) {
    if (!pickup.alive()) return;
    Game& g = pickup.game();
    for (int i = 0; i < kSparks; ++i) {
        Obj_CoinParticle* spark = g.create<Obj_CoinParticle>(
            pickup.x + pickup.rng().range(-kCoinSparkSpread, kCoinSparkSpread), pickup.y);
        if (spark) spark->setDirection(pickup.rng().range(0, 360));
    }
    g.playSound(sound, kPickupPriority, false);
    // Written through at once, so the money survives deaths, quitting and
    // crashes.
    Globals& vars = globals(pickup.game());
    vars.Money += value;
    vars.TotalCoins += value;
    SaveAccess save(pickup.game());
    save.write("Config", "Money", vars.Money);
    save.write("Config", "TotalCoins", vars.TotalCoins);
    save.close();
    pickup.destroy();
}

void Obj_Coin::onCreate() {
    animSpeed = kSpinSpeed;
    frame = static_cast<double>(rng().irange(0, kLastCoinStartFrame));
    listenCollisions(kindOf<PlayerBody>());
}

void Obj_Coin::onCollision(Entity&) { CollectMoney(*this, kCoinValue, "S_Coin"); }

}  // namespace bh
