// Paths of the current room and the entities that follow them.
#include "engine/game.h"
#include "engine/maths.h"

#include <algorithm>
#include <cmath>

namespace bh {

// Moves an entity along a polyline, measured by its share of the total length. runMotion hands
// over to it and returns, so friction, gravity and hs/vs are not applied meanwhile. Each call
// advances pathPosition (0 start, 1 end), finds that point, and runs onPathEnd last, with the
// entity already moved.
void Game::runPath(Entity& e) {
    const PathData& p = current_.paths[(size_t)e.pathIndex];
    // A closed path gets one extra point that wraps to the first: with 4 points n is 5 and pt(4)
    // is pt(0).
    auto pt = [&](size_t i) { return p.points[i % p.points.size()]; };
    size_t n = p.points.size() + (p.closed ? 1 : 0);
    double total = 0;
    for (size_t i = 1; i < n; ++i)
        total += std::hypot(pt(i).first - pt(i - 1).first, pt(i).second - pt(i - 1).second);
    bool ended = false;
    if (total <= 0) {
        e.pathPosition = 1;
        ended = true;
    } else {
        // A pathSpeed of 5 on a path 200 long adds 0.025.
        e.pathPosition += e.pathSpeed / total;
        if (e.pathPosition >= 1) {
            ended = true;
            e.pathPosition = e.pathEndAction == PathEnd::Restart ? std::fmod(e.pathPosition, 1.0) : 1;
        } else if (e.pathPosition < 0) {
            ended = true;
            e.pathPosition = e.pathEndAction == PathEnd::Restart ? e.pathPosition + 1 : 0;
        }
    }
    // Position at the travelled distance along the polyline.
    double want = e.pathPosition * total, walked = 0;
    double px = pt(0).first, py = pt(0).second;
    for (size_t i = 1; i < n; ++i) {
        double seg = std::hypot(pt(i).first - pt(i - 1).first, pt(i).second - pt(i - 1).second);
        if (walked + seg >= want || i + 1 == n) {
            double t = seg > 0 ? std::clamp((want - walked) / seg, 0.0, 1.0) : 1;
            px = pt(i - 1).first + (pt(i).first - pt(i - 1).first) * t;
            py = pt(i - 1).second + (pt(i).second - pt(i - 1).second) * t;
            break;
        }
        walked += seg;
    }
    px += e.pathOffsetX;
    py += e.pathOffsetY;
    double dx = px - e.x, dy = py - e.y;
    if (dx != 0 || dy != 0) {
        // y grows downwards, so dy is negated: straight up gives 90, straight down gives -90,
        // turned into 270.
        e.dir = std::fmod(std::atan2(-dy, dx) * 180.0 / kPi + 360.0, 360.0);
        e.dirStale = false;
        e.spd = std::fabs(e.pathSpeed);
    }
    e.x = px;
    e.y = py;
    if (ended) {
        if (e.pathEndAction == PathEnd::Stop) {
            // Cleared before the handler runs, so a path started there is not wiped.
            e.pathIndex = -1;
            e.spd = 0;
        }
        e.onPathEnd();
    }
}

const PathData* Game::path(const std::string& name) const {
    for (const PathData& p : current_.paths)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace bh
