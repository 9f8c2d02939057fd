#include "game/base/trail.h"

#include <algorithm>

#include "engine/draw.h"
#include "engine/rng.h"

namespace bh {

Trail TrailCreate(int n, double x, double y) {
    Trail t;
    t.points.assign((size_t)(n > 0 ? n : 0), {x, y});
    return t;
}

// Every point moves one place older; the oldest is dropped.
static void shiftOlder(Trail& t) {
    for (size_t i = t.points.size(); i-- > 1;) t.points[i] = t.points[i - 1];
}

void TrailUpdate(Trail& t, double x, double y) {
    if (t.points.empty()) return;
    shiftOlder(t);
    t.points[0] = {x, y};
}

void TrailAddNull(Trail& t) {
    if (t.points.empty()) return;
    shiftOlder(t);
    t.points[0] = {kTrailBreak, kTrailBreak};
}

void TrailDrift(Trail& t, double dx, double dy) {
    for (auto& p : t.points)
        if (!isTrailBreak(p)) p.first += dx, p.second += dy;
}

void TrailScatter(Trail& t, Rng& rng, double sx, double sy) {
    for (auto& p : t.points) {
        if (isTrailBreak(p)) continue;
        p.first += sx / 2 - rng.real(sx);
        p.second += sy / 2 - rng.real(sy);
    }
}

// Oldest segment first; the newest is the widest and carries c1 and a1.
void TrailDraw(Draw& d, const Trail& t, double w1, double w2, Color c1, Color c2, double a1, double a2) {
    const int n = (int)t.points.size();
    if (n < 2) return;
    Color keepColor = d.currentColor();
    double keepAlpha = d.currentAlpha();
    for (int i = n - 2; i >= 0; --i) {
        double tt = double(n - 1 - i) / (n - 1);
        double u = double(i + 1) / (n - 1);
        const auto& p = t.points[(size_t)i];
        const auto& q = t.points[(size_t)i + 1];
        if (p == q || isTrailBreak(p) || isTrailBreak(q)) continue;
        auto mix = [&](uint8_t a, uint8_t b) { return (uint8_t)(b * (1 - tt) + a * tt + 0.5); };
        d.setColor(Color{mix(c1.r, c2.r), mix(c1.g, c2.g), mix(c1.b, c2.b)});
        d.setAlpha(std::min(1.0, a1 * tt + a2 * u));  // a sum above 1 is fully opaque
        d.line(p.first, p.second, q.first, q.second, w1 * tt + w2 * u);
    }
    d.setColor(keepColor);
    d.setAlpha(keepAlpha);
}

}  // namespace bh
