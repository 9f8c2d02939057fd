#include "game/mechanics/Obj_OndaExplosiva.h"

#include <algorithm>
#include <cmath>

#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_OndaExplosiva, "Spr_OndaExplosiva", -1, false);

namespace {
constexpr double kStartScale = 0.02, kGrowth = 0.011;
constexpr double kFade = 0.014, kGoneBelow = 0.008;
}  // namespace

bool DiscMeetsBox(double cx, double cy, double r, const Box& b) {
    if (b.empty()) return false;
    double dx = std::max({b.left - cx, 0.0, cx - b.right});
    double dy = std::max({b.top - cy, 0.0, cy - b.bottom});
    return dx * dx + dy * dy < r * r;
}

void Obj_OndaExplosiva::onCreate() {
    imageXscale = kStartScale;
    imageYscale = kStartScale;
}

// The ring is round, so it is tested as a disc: the corners of its square
// image do not kill.
void Obj_OndaExplosiva::onUpdate() {
    imageXscale += kGrowth;
    imageYscale += kGrowth;
    imageAlpha -= kFade;
    if (imageAlpha < kGoneBelow) {
        destroy();
        return;
    }
    PlayerBody* p = nearestPlayer(*this);
    if (p && DiscMeetsBox(x, y, radius(), p->bbox())) CrushDeath(*p);
}

}  // namespace bh
