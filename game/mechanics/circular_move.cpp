#include "game/mechanics/circular_move.h"
#include "engine/maths.h"

#include <cmath>

#include "engine/entity.h"

namespace bh {

namespace {}

void Scr_CircularMove(Entity& e, double cx, double cy, double r, double step) {
    double dx = e.x - cx, dy = e.y - cy;
    double bearing = (dx == 0 && dy == 0) ? 0 : radToDeg(std::atan2(-dy, dx));
    double next = std::fmod(bearing + step + 360, 360);
    if (next < 0) next += 360;  // steps of more than a full turn backwards
    e.x = cx + r * std::cos(degToRad(next));
    e.y = cy - r * std::sin(degToRad(next));
}

}  // namespace bh
