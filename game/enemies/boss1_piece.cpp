#include "game/enemies/boss1_piece.h"

#include "game/base/oBlock.h"
#include "game/base/oParSolid.h"

namespace bh {

void Boss1Piece::onCreate() {
    listenCollisions(kindOf<oBlock>());
    imageAngle = rng().range(0, 360);
    setSpeed(rng().range(3, 8));
    double dir = rng().range(0, 180);
    if (rng().irange(0, 2) == 0) dir = -dir;  // one in three flies downward
    setDirection(dir);
    setTimer(kFadeTimer, rng().range(30, 35));
}

void Boss1Piece::onTimer(int slot) {
    if (slot == kFadeTimer) fading = true;
}

void Boss1Piece::onUpdate() {
    setVspeed(vspeed() + kGravity);
    imageAngle += kSpin;
    if (!fading) return;
    imageAlpha -= kFade;
    if (imageAlpha < kGoneBelow) destroy();
}

void Boss1Piece::onCollision(Entity& other) {
    long long now = game().frameNumber();
    if (bouncedIn == now) return;
    bouncedIn = now;
    x = xprevious;
    y = yprevious;
    moveBounce(kindOf<oParSolid>());
    setSpeed(speed() * bounceKeeps());
}

}  // namespace bh
