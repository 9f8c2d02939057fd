/*
 * cycle() carries the rest: angle_rotate() uses it to find the shorter signed turn,
 * pointDirection() to bring atan2's result into range. Sines and y differences are negated because
 * y grows downward.
 */
#include "game/mechanics/angles.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }
// cos 90 is not quite 0 in floating point; a crawler must not drift off its wall.
double clean(double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; }
}  // namespace

double cycle(double v, double lo, double hi) {
    if (!(hi > lo)) return lo;
    // fmod keeps the sign of v - lo: for -30 in [0, 360) r is -30, and adding hi gives 330.
    double r = std::fmod(v - lo, hi - lo);
    return r < 0 ? r + hi : r + lo;
}

double angle_rotate(double a, double t, double step) {
    // The result is not wrapped: 358 turned toward 10 by 4.4 gives 362.4. step must not be
    // negative, or clamp's bounds cross.
    return a + std::clamp(cycle(t - a, -180, 180), -step, step);
}

double pointDirection(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    return cycle(std::atan2(-(y2 - y1), x2 - x1) * 180.0 / kPi, 0, 360);
}

double lengthdirX(double length, double dir) { return clean(length * std::cos(rad(dir))); }
double lengthdirY(double length, double dir) { return clean(-length * std::sin(rad(dir))); }

}  // namespace bh
