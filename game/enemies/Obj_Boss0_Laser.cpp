#include "game/enemies/Obj_Boss0_Laser.h"
#include "game/base/PlayerBody.h"

#include <cmath>

#include "game/base/oBlock.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss0_Laser, "Spr_Boss0_Laser", 15, false);
BH_TOUCHABLE(Obj_Boss0_Laser, BossLaser);

void Obj_Boss0_Laser::onCreate() {
    listenCollisions(kindOf<oBlock>());
    const PlayerBody* player = nearestPlayer(*this);
    if (!player) {  // nobody to aim at
        destroy();
        return;
    }
    double towardPlayer = std::atan2(-(player->y - y), player->x - x) * 180 / M_PI;
    setDirection(towardPlayer);
    setSpeed(kSpeed);
    imageAngle = towardPlayer;
}

void Obj_Boss0_Laser::onCollision(Entity& other) { destroy(); }

// A shot through an opening in the walls would otherwise fly for ever.
void Obj_Boss0_Laser::onEndUpdate() {
    const Room& room = game().room();
    if (x < -kOutsideMargin || y < -kOutsideMargin || x > room.width + kOutsideMargin ||
        y > room.height + kOutsideMargin)
        destroy();
}

}  // namespace bh
