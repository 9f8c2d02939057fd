// What the picture tests share: a PNG the game saved, read pixel by pixel,
// and the ink of one colour found around a point.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/types.h"

namespace bh {

struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::filesystem::path& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (loaded) surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Color at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return Color{p[0], p[1], p[2]};
    }
};

struct InkBox {
    int count = 0, left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// Pixels of exactly `ink` in the window around (cx, cy).
inline InkBox inkAround(const Picture& pic, double cx, double cy, int halfW, int halfH, Color ink) {
    InkBox box;
    for (int y = std::max(0, int(cy) - halfH); y < std::min(kScreenHeight, int(cy) + halfH); ++y)
        for (int x = std::max(0, int(cx) - halfW); x < std::min(kScreenWidth, int(cx) + halfW); ++x)
            if (pic.at(x, y) == ink) {
                ++box.count;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace bh
