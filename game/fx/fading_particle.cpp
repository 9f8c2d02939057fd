#include "game/fx/fading_particle.h"

namespace bh {

// Repeated subtraction of 0.1 or 0.02 leaves rounding noise; it must neither
// add nor save a frame of life.

static KindId wallKind() {
    static const KindId wall = Kinds::registry().find("oBlock");
    return wall;
}

void FadingParticle::setScale(double s) {
    imageXscale = s;
    imageYscale = s;
}

double FadingParticle::fanDirection() {
    double d = rng().range(0, 180);
    return rng().irange(0, 2) == 0 ? -d : d;
}

bool FadingParticle::fadedOut() const {
    if (fadeEndsAtZero) return imageAlpha <= kRoundingMargin;
    return imageAlpha < fadeEndsBelow - kRoundingMargin;
}

// Falling here, before the update, lets the wall test there see the whole
// move the engine makes next, so particles never sink into the floor.
void FadingParticle::onBeginUpdate() {
    if (fallPerFrame != 0) setVspeed(vspeed() + fallPerFrame);
}

void FadingParticle::onTimer(int slot) {
    if (slot == 0) fade = true;
}

void FadingParticle::onUpdate() {
    if (fade) {
        imageAlpha -= fadeStep;
        if (fadedOut()) {
            destroy();
            return;
        }
    }
    if (bouncesOffWalls) bounceOffWalls();
    if (spinPerFrame != 0) imageAngle += spinPerFrame;
}

void FadingParticle::bounceOffWalls() {
    KindId wall = wallKind();
    if (wall != kNoKind && moveBounce(wall)) setSpeed(speed() * bounceKeeps);
}

void FadingParticle::fields(FieldList& f) { f.add("fade", fade); }

}  // namespace bh
