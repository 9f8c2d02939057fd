// Moving an entity round a circle, one step at a time (circling saws).
#pragma once

namespace bh {

class Entity;

// Moves `e` one step of `step` degrees (positive: counterclockwise on screen)
// along the circle of radius `r` round (cx, cy). The step starts from the
// entity's bearing from the centre (0 when it stands on the centre), so an
// entity placed on the centre lands at bearing `step` first.
void Scr_CircularMove(Entity& e, double cx, double cy, double r, double step);

}  // namespace bh
