/*
 * Starts a grey puff on a held frame, then grows and fades it each update.
 */
#include "game/fx/Obj_SmokePuff.h"

namespace bh {

BH_ROOT_KIND(Obj_SmokePuff, "Spr_SmokePuff", 20, false);

namespace {
constexpr Color kSmokeGrey{128, 128, 128};
constexpr double kStartAlpha = 0.8, kStartScale = 0.6;
}  // namespace

void Obj_SmokePuff::onCreate() {
    imageBlend = kSmokeGrey;
    imageAlpha = kStartAlpha;
    imageXscale = kStartScale;
    imageYscale = kStartScale;
    imageAngle = rng().range(0, 360);
    animSpeed = 0;
}

void Obj_SmokePuff::onUpdate() {
    imageXscale += kGrowth;
    imageYscale += kGrowth;
    imageAlpha -= kFadeStep;
    // Alpha 0.8 less 0.05 a frame runs out on the 16th update, at scale 1.24.
    if (imageAlpha <= kRoundingMargin) destroy();
}

}  // namespace bh
