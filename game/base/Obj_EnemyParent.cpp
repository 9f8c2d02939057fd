#include "game/base/Obj_EnemyParent.h"

#include <algorithm>

namespace bh {

BH_ROOT_KIND(Obj_EnemyParent, "", 0, false);

namespace {
constexpr int kBlood = 50;
constexpr double kSplash = 12;  // blood lands within this of where it stood
constexpr double kSmallBlockHeight = 32;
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

// The small block, 32 px tall, falls onto an enemy when its top is more than
// 32 px above the enemy's origin, that is when its bottom is above it. The
// large block is measured the same way by its bottom, so a large block
// standing on the enemy's floor beside it is at its side, not over it.
bool FallsOnto(const Entity& block, const Entity& enemy) {
    const double height = std::max(kSmallBlockHeight, block.bbox().bottom - block.y);
    return block.y + height < enemy.y;
}

}  // namespace bh
