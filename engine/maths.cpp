#include "engine/maths.h"

#include <algorithm>
#include <cmath>

namespace bh {

double cycle(double v, double lo, double hi) {
    if (!(hi > lo)) return lo;
    double r = std::fmod(v - lo, hi - lo);
    return r < 0 ? r + hi : r + lo;
}

double angle_rotate(double a, double t, double step) {
    return a + std::clamp(cycle(t - a, -180, 180), -step, step);
}

double pointDirection(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    return cycle(radToDeg(std::atan2(-(y2 - y1), x2 - x1)), 0, 360);
}

double lengthdirX(double length, double dir) { return dropRoundingNoise(length * std::cos(degToRad(dir))); }
double lengthdirY(double length, double dir) { return dropRoundingNoise(-length * std::sin(degToRad(dir))); }

}  // namespace bh
