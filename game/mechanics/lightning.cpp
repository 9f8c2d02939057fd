#include "game/mechanics/lightning.h"

#include <cmath>
#include <vector>

#include "engine/maths.h"

namespace bh {

namespace {
// A 100 pixel bolt gets about six kinks on average.
constexpr double kBreakChance = 0.06;   // per pixel of the bolt's length
constexpr double kJitter = 7;           // pixels a joint strays from the line
constexpr double kBranchChance = 0.15;  // per segment
constexpr double kHaloAlpha = 0.1;

// Distances along the bolt where it kinks: 0, a few random whole pixels, the end.
std::vector<double> breakPoints(Rng& rng, double length) {
    std::vector<double> at{0};
    for (double i = 1;; ++i) {
        if (rng.real(1) < kBreakChance) at.push_back(i);
        if (i >= length) break;
    }
    at.push_back(length);
    return at;
}

void drawSegment(Draw& d, Rng& rng, double sx, double sy, double ex, double ey, Color colour) {
    // One random width serves all four passes: 0.5 gives lines of 5.5, 3.5, 1.5 and 0.5. The
    // widest is drawn first and the opaque core last, so the halo does not tint the core.
    double size = rng.range(0.1, 1);
    d.setAlpha(kHaloAlpha);
    d.setColor(colour);
    d.line(sx, sy, ex, ey, size + 5);
    d.setColor(kWhite);
    d.line(sx, sy, ex, ey, size + 3);
    d.line(sx, sy, ex, ey, size + 1);
    d.setAlpha(1);
    d.line(sx, sy, ex, ey, size);
}

void drawGlow(Draw& d, Rng& rng, double x, double y, Color colour) {
    double s = rng.range(1, 2);
    d.setAlpha(kHaloAlpha);
    d.setColor(colour);
    for (double extra : {2.5, 1.5, 0.5}) d.circle(x, y, s + extra);
    d.setAlpha(1);
    d.setColor(kWhite);
    d.circle(x, y, s);
}
}  // namespace

void draw_lightning(Draw& d, Rng& rng, double x1, double y1, double x2, double y2, bool branches,
                    Color colour) {
    double dir = radToDeg(std::atan2(-(y2 - y1), x2 - x1));
    double length = std::hypot(x2 - x1, y2 - y1);
    if (!std::isfinite(length)) return;
    Color colourBefore = d.currentColor();
    double alphaBefore = d.currentAlpha();
    std::vector<double> at = breakPoints(rng, length);
    double jx = 0, jy = 0;  // the joint's jitter, carried into the next segment
    for (size_t k = 1; k < at.size(); ++k) {
        double sx = x1 + lengthdirX(at[k - 1], dir) + jx, sy = y1 + lengthdirY(at[k - 1], dir) + jy;
        jx = rng.range(-kJitter, kJitter);
        jy = rng.range(-kJitter, kJitter);
        double ex = x1 + lengthdirX(at[k], dir) + jx, ey = y1 + lengthdirY(at[k], dir) + jy;
        if (branches && rng.real(1) < kBranchChance) {
            double fork = rng.real(1) < 0.5 ? rng.range(-45, -25) : rng.range(25, 45);
            double reach = rng.range(5, 30);
            draw_lightning(d, rng, sx, sy, sx + lengthdirX(reach, dir + fork),
                           sy + lengthdirY(reach, dir + fork), false, colour);
        }
        drawSegment(d, rng, sx, sy, ex, ey, colour);
    }
    if (branches) drawGlow(d, rng, x1, y1, colour);
    d.setColor(colourBefore);
    d.setAlpha(alphaBefore);
}

}  // namespace bh
