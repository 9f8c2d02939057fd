// Images loaded while the game runs (a downloaded preview): a sprite of one
// frame made from a PNG or JPEG file, freed by its owner. The file's header
// is read and checked against limits before anything is decoded; the drawing
// backend then makes the picture (the desktop backend decodes it through
// SDL_image, the headless backend keeps only the size and draws nothing).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets.h"

namespace bh {

class Game;

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0, height = 0;
};

// What a file may be to be loaded at all.
struct ImageLimits {
    std::uint64_t maxBytes = 1u << 20;        // the whole file
    std::uint64_t maxPixels = 1024 * 1024;    // width times height
    int maxSide = 4096;                       // width and height each
};

// The format and size from the start of a file: PNG by its signature and
// IHDR chunk, JPEG by its SOI marker and the first frame header (SOF0..SOF15
// but for the DHT, JPG and DAC markers). False, with why, for anything else,
// a cut-off header or a size of 0.
bool readImageHeader(std::string_view bytes, ImageHeader& out, std::string& why);

// Loads the file at `path` as a new sprite of one frame with its origin at
// the top left. The file must be a regular file within `limits`, PNG or JPEG
// by its header, and the backend must be able to make the picture. Returns
// kNoSprite with why otherwise; nothing is kept then.
SpriteId loadImage(Game& g, const std::string& path, const ImageLimits& limits, std::string& why);

// Frees a sprite that loadImage made (anything else is left alone). Its
// number may be handed out again by a later loadImage.
void freeImage(Game& g, SpriteId sprite);

// The images loaded and not yet freed.
int loadedImageCount(Game& g);

}  // namespace bh
