// Trails: a short table of points drawn as a ribbon, used for scarves.
// Point 0 is the newest. (-1000, -1000) is a break marker: the ribbon is cut
// there (used when a player is teleported).
#pragma once

#include <utility>
#include <vector>

#include "engine/types.h"

namespace bh {

class Draw;
class Rng;

struct Trail {
    std::vector<std::pair<double, double>> points;
};

inline constexpr double kTrailBreak = -1000;
inline bool isTrailBreak(const std::pair<double, double>& p) {
    return p.first == kTrailBreak && p.second == kTrailBreak;
}

Trail TrailCreate(int n, double x, double y);
void TrailUpdate(Trail& t, double x, double y);
void TrailAddNull(Trail& t);
void TrailDrift(Trail& t, double dx, double dy);
void TrailScatter(Trail& t, Rng& rng, double sx, double sy);
void TrailDraw(Draw& d, const Trail& t, double w1, double w2, Color c1, Color c2, double a1, double a2);

}  // namespace bh
