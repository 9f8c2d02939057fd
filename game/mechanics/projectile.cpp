#include "game/mechanics/projectile.h"

#include "game/base/oParticle.h"

namespace bh {

namespace {
constexpr double kDustSpread = 8, kDustFan = 45;
}  // namespace

void BurstIntoDust(Entity& shot, int count) {
    double bottom = shot.bbox().bottom;
    for (int i = 0; i < count; ++i)
        createDust(shot.game(), shot.x + shot.rng().range(-kDustSpread, kDustSpread), bottom,
                   90 + shot.rng().range(-kDustFan, kDustFan));
}

// A box that merely touches the border already counts as outside, for instance with its right edge
// at 0.
bool OutsideRoom(const Entity& e) {
    const Box& b = e.bbox();
    const Room& r = e.game().room();
    return b.right <= 0 || b.bottom <= 0 || b.left >= r.width || b.top >= r.height;
}

bool InView(const Entity& e) {
    const View& v = e.game().room().view;
    const Box& b = e.bbox();
    // An empty box is judged by its top-left corner alone.
    if (b.empty()) return Box{v.x, v.y, v.x + v.w, v.y + v.h}.contains(b.left, b.top);
    return b.overlaps(Box{v.x, v.y, v.x + v.w, v.y + v.h});
}

}  // namespace bh
