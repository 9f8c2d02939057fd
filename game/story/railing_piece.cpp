#include "game/story/railing_piece.h"

namespace bh {

namespace {
constexpr double kFadeFrom = 45, kFadeTo = 50;
}  // namespace

void RailingPiece::flyOff(double speed, double directionFrom, double directionTo) {
    setScale(1);
    randomRotation();
    setSpeed(speed);
    setDirection(rng().range(directionFrom, directionTo));
    setTimer(0, (double)rng().irange((long long)kFadeFrom, (long long)kFadeTo));
    fallPerFrame = 1;
    fadeStep = 0.1;
    fadeEndsBelow = 0.25;
}

void RailingPiece::onUpdate() {
    FadingParticle::onUpdate();
    if (!alive()) return;
    const Box& b = bbox();
    const Room& room = game().room();
    if (b.right < 0 || b.left > room.width || b.bottom < 0 || b.top > room.height) destroy();
}

}  // namespace bh
