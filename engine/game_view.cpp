// The view: following an entity, staying inside the room, and turning
// points between the room and the screen.
#include "engine/game.h"
#include "engine/maths.h"

#include <algorithm>
#include <cmath>

namespace bh {

void Game::clampView() {
    View& v = current_.view;
    v.x = std::clamp(v.x, 0.0, std::max(0.0, current_.width - v.w));
    v.y = std::clamp(v.y, 0.0, std::max(0.0, current_.height - v.h));
}

// The view keeps the followed entity inside its border; a border of 0 or
// more than half the view keeps it centred.
void Game::followView() {
    followOne(current_.view);
    for (View& v : current_.views) followOne(v);
}

void Game::followOne(View& v) {
    Entity* e = nullptr;
    if (v.followId > 0) {
        e = byId(v.followId);
        if (e && (e->dead || e->isSuspended)) e = nullptr;
    } else if (v.follow != kNoKind) {
        e = first(v.follow);
    }
    if (!e) return;
    double bx = (v.borderX <= 0 || v.borderX > v.w / 2) ? v.w / 2 : v.borderX;
    double by = (v.borderY <= 0 || v.borderY > v.h / 2) ? v.h / 2 : v.borderY;
    if (e->x < v.x + bx) v.x = e->x - bx;
    if (e->x > v.x + v.w - bx) v.x = e->x + bx - v.w;
    if (e->y < v.y + by) v.y = e->y - by;
    if (e->y > v.y + v.h - by) v.y = e->y + by - v.h;
    v.x = std::clamp(v.x, 0.0, std::max(0.0, current_.width - v.w));
    v.y = std::clamp(v.y, 0.0, std::max(0.0, current_.height - v.h));
}

void Game::roomToScreen(double rx, double ry, double& sx, double& sy) const {
    const View& v = current_.view;
    double kx = current_.overlayW / v.w, ky = current_.overlayH / v.h;
    double dx = (rx - (v.x + v.w / 2)) * kx, dy = (ry - (v.y + v.h / 2)) * ky;
    double a = v.angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    sx = current_.overlayW / 2 + dx * c + dy * s;
    sy = current_.overlayH / 2 - dx * s + dy * c;
}

void Game::screenToRoom(double sx, double sy, double& rx, double& ry) const {
    const View& v = current_.view;
    double kx = current_.overlayW / v.w, ky = current_.overlayH / v.h;
    double dx = sx - current_.overlayW / 2, dy = sy - current_.overlayH / 2;
    double a = -v.angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    double ux = dx * c + dy * s, uy = -dx * s + dy * c;
    rx = v.x + v.w / 2 + ux / kx;
    ry = v.y + v.h / 2 + uy / ky;
}

}  // namespace bh
