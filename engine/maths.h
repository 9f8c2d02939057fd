// Angles and the few constants every turning thing shares. Degrees,
// counterclockwise on screen, y growing downward.
#pragma once

namespace bh {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double degToRad(double deg) { return deg * kPi / 180.0; }
inline constexpr double radToDeg(double rad) { return rad * 180.0 / kPi; }
// Rounding noise of the circle functions dropped (cos 90 is not quite 0 in
// floating point), so a speed or step derived from an angle of 90 is exactly 0.
inline double dropRoundingNoise(double v) { return v < 1e-12 && v > -1e-12 ? 0.0 : v; }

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
