#include "game/base/Obj_EnemyParent.h"

namespace bh {

BH_ROOT_KIND(Obj_EnemyParent, "", 0, false);

namespace {
constexpr int kBlood = 50;
constexpr double kSplash = 12;  // blood lands within this of where it stood
constexpr double kFallingAbove = 32;
}  // namespace

void EnemyDeath(Entity& enemy) {
    if (!enemy.alive()) return;
    Game& g = enemy.game();
    for (int i = 0; i < kBlood; ++i)
        g.createByName("oBlood", enemy.xprevious + enemy.rng().range(-kSplash, kSplash),
                       enemy.yprevious + enemy.rng().range(-kSplash, kSplash));
    g.playSound("S_SpikeDeath", 1, false);
    enemy.destroy();
}

bool FallsOnto(const Entity& block, const Entity& enemy) { return block.y < enemy.y - kFallingAbove; }

}  // namespace bh
