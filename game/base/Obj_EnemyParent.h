// The family of the walking and crawling enemies: walkers turn back at its
// members, push blocks stop at them and turret bullets hit them. Only the
// walker and the crawler belong to it, the two enemies that can die; the
// patroller passes through everything and the spitter never moves, so
// neither should stop a push block or take a bullet meant for the player.
// The kind itself does nothing.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_EnemyParent : public Entity {};

// How a walker or crawler dies: blood where it stood when the frame began,
// the death sound, and it is gone.
void EnemyDeath(Entity& enemy);
// True when `block` comes down on `enemy` rather than against its side:
// the block's bottom above the enemy's origin (for the small block, 32 px
// tall, its y more than 32 above the enemy's), whatever the block's size.
bool FallsOnto(const Entity& block, const Entity& enemy);

}  // namespace bh
