// How drawing coordinates become screen pixels: the view of the room, the
// overlay, or a render target's own pixels; and how the fixed-size screen is
// fitted into a window of any size.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/types.h"

namespace bh {

struct Point {
    double x = 0, y = 0;
};

// Room (or overlay) point -> screen pixel:
//   screen = centre + rotate(angle) * (scaleX, scaleY) * (point - focus)
// The angle is counterclockwise as seen on screen (y grows downward).
struct ScreenTransform {
    double focusX = 0, focusY = 0;    // point that lands on the screen centre
    double centreX = 0, centreY = 0;  // screen centre in pixels
    double scaleX = 1, scaleY = 1;
    double angle = 0;  // degrees
    double cosA = 1, sinA = 0;

    static ScreenTransform identity() { return {}; }

    // A view of viewW x viewH room pixels at (viewX, viewY) shown on a screen
    // of screenW x screenH pixels, turned by `angle` about its centre.
    static ScreenTransform view(double viewX, double viewY, double viewW, double viewH, double angle,
                                double screenW, double screenH) {
        ScreenTransform t;
        t.focusX = viewX + viewW / 2;
        t.focusY = viewY + viewH / 2;
        t.centreX = screenW / 2;
        t.centreY = screenH / 2;
        t.scaleX = viewW > 0 ? screenW / viewW : 1;
        t.scaleY = viewH > 0 ? screenH / viewH : 1;
        t.angle = angle;
        const double rad = angle * M_PI / 180;
        t.cosA = std::cos(rad);
        t.sinA = std::sin(rad);
        return t;
    }

    Point apply(double x, double y) const {
        const double dx = (x - focusX) * scaleX, dy = (y - focusY) * scaleY;
        return {centreX + dx * cosA + dy * sinA, centreY - dx * sinA + dy * cosA};
    }
    bool uniformScale() const { return std::abs(scaleX - scaleY) < kRoundingMargin; }
};

// A point rotated counterclockwise (on screen) by `degrees` about the origin.
inline Point rotatePoint(double x, double y, double degrees) {
    if (degrees == 0) return {x, y};
    const double rad = degrees * M_PI / 180, c = std::cos(rad), s = std::sin(rad);
    return {x * c + y * s, -x * s + y * c};
}

// The largest rectangle of the screen's shape that fits a window, centred,
// with bars on the two other sides.
struct Letterbox {
    double x = 0, y = 0, w = 0, h = 0;

    static Letterbox fit(double screenW, double screenH, double windowW, double windowH) {
        Letterbox box;
        if (screenW <= 0 || screenH <= 0 || windowW <= 0 || windowH <= 0) return box;
        const double scale = std::min(windowW / screenW, windowH / screenH);
        box.w = screenW * scale;
        box.h = screenH * scale;
        box.x = (windowW - box.w) / 2;
        box.y = (windowH - box.h) / 2;
        return box;
    }
    // A window point in screen pixels (outside the box gives values outside
    // the screen, so a click on a bar misses everything).
    Point toScreen(double wx, double wy, double screenW, double screenH) const {
        if (w <= 0 || h <= 0) return {wx, wy};
        return {(wx - x) * screenW / w, (wy - y) * screenH / h};
    }
};

}  // namespace bh
