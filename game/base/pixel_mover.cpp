#include "game/base/pixel_mover.h"

#include <algorithm>
#include <cmath>

#include "game/base/oParSolid.h"

namespace bh {

double MostPixelsPerFrame(const Game& g) {
    const Room& r = g.room();
    return std::ceil(std::hypot((double)r.width, (double)r.height)) + 1;
}

double MovePixels(Entity& e, double dx, double dy, double distance, const PixelSteps& how) {
    if (!(distance > 0)) return 0;  // NaN too
    const double asked = distance;
    // However fast it goes, nothing crosses more than the whole room in one
    // frame: a speed from a room file cannot make a frame last for ever.
    distance = std::min(distance, MostPixelsPerFrame(e.game()));
    double moved = 0;
    while (distance - moved > kRoundingMargin) {  // rounding noise after whole steps
        if (how.beforeStep) how.beforeStep();
        if (how.followSteps) FollowStep(e, dx, how.stopsAt);
        double step = std::min(1.0, distance - moved);
        double nx = e.x + dx * step, ny = e.y + dy * step;
        if (e.placeMeeting(nx, ny, how.stopsAt) || (how.alsoBlocked && how.alsoBlocked(nx, ny))) {
            if (how.blocked) how.blocked();
            return moved;
        }
        e.x = nx;
        e.y = ny;
        moved += step;
    }
    return asked;  // all of it, exactly, whatever the sum of the steps
}

void FollowStep(Entity& e, double s, KindId k) {
    if (e.placeMeeting(e.x + s, e.y, k) && !e.placeMeeting(e.x + s, e.y - 1, k)) e.y -= 1;
    if (!e.placeMeeting(e.x + s, e.y, k) && !e.placeMeeting(e.x + s, e.y + 1, k) &&
        e.placeMeeting(e.x + s, e.y + 2, k))
        e.y += 1;
}

void FollowStep(Entity& e, double s) { FollowStep(e, s, solidKind()); }

bool OnGround(const Entity& e) { return e.placeMeeting(e.x, e.y + 1, solidKind()); }

int MoveUntilSolid(Entity& e, double dx, double dy, int pixels) {
    return static_cast<int>(MoveUntilMeeting(e, dx, dy, pixels, solidKind()));
}

double MoveUntilMeeting(Entity& e, double dx, double dy, double distance, KindId k) {
    return MovePixels(e, dx, dy, distance, PixelSteps{k});
}

}  // namespace bh
