/*
 * The bearing is worked out from the entity's position on each call, so no angle is stored, and r
 * is applied afresh each time.
 */
#include "game/mechanics/circular_move.h"

#include <cmath>

#include "engine/entity.h"

namespace bh {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void Scr_CircularMove(Entity& e, double cx, double cy, double r, double step) {
    double dx = e.x - cx, dy = e.y - cy;
    double bearing = (dx == 0 && dy == 0) ? 0 : std::atan2(-dy, dx) * 180 / kPi;
    // From bearing 0 a step of -90 gives 270.
    double next = std::fmod(bearing + step + 360, 360);
    if (next < 0) next += 360;  // steps of more than a full turn backwards
    e.x = cx + r * std::cos(next * kPi / 180);
    e.y = cy - r * std::sin(next * kPi / 180);
}

}  // namespace bh
