// Angle routines the shooting traps and homing missiles share. Degrees,
// counterclockwise on screen, y growing downward.
#pragma once

namespace bh {

// Wraps v into [lo, hi). An empty range gives lo.
double cycle(double v, double lo, double hi);
// The angle a turned the shorter way toward t by at most `step` degrees.
double angle_rotate(double a, double t, double step);

// The direction from (x1, y1) to (x2, y2), in [0, 360).
double pointDirection(double x1, double y1, double x2, double y2);
// The x and y parts of a move of `length` in direction `dir`.
double lengthdirX(double length, double dir);
double lengthdirY(double length, double dir);

}  // namespace bh
