// Small value types shared by the engine and its backends.
#pragma once

#include <cstdint>

namespace bh {

// The screen every room is drawn on, in screen units: the largest view, the
// overlay's default size and the window's unscaled size.
inline constexpr int kScreenWidth = 1280, kScreenHeight = 720;

// Fractions built by repeated steps (alpha -= 0.1, time -= 1/60) drift by
// rounding; a value within this margin of its target has reached it.
inline constexpr double kRoundingMargin = 1e-9;

struct Color {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

// Axis-aligned box in room pixels, half-open: [left, right) x [top, bottom).
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

enum class Blend { Normal, Additive, Multiply };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

}  // namespace bh
