// Text for the SDL renderer: fonts through SDL2_ttf with a fallback font, and
// a cache of rendered lines so that drawing the same texts every frame only
// copies textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"

namespace bh {

// "#" breaks the line, "\#" is a hash sign, a newline also breaks the line.
std::vector<std::string> splitTextLines(const std::string& text);

inline constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextCache {
public:
    // A rendered line in white (tinted when drawn); no texture for an empty line.
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long long lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The font to draw with: the described one, or the fallback at the same
    // size (one diagnostic per font). Null only when no font can be loaded.
    TTF_Font* font(const FontInfo* info);
    static int lineHeight(TTF_Font* font) { return TTF_FontLineSkip(font); }
    const Line& line(TTF_Font* font, const std::string& text);
    // Width of the widest line, in pixels.
    double width(const FontInfo* info, const std::string& text);

    // Forgets lines not drawn lately, so changing texts (clocks) do not pile up.
    void beginFrame();
    // The renderer lost its textures: render lines again when next drawn.
    void dropTextures();
    size_t cachedLines() const { return lines.size(); }

private:
    struct LineKey {
        TTF_Font* font;
        std::string text;
        bool operator==(const LineKey&) const = default;
    };
    struct LineKeyHash {
        size_t operator()(const LineKey& k) const {
            return std::hash<std::string>()(k.text) ^ (std::hash<const void*>()(k.font) << 1);
        }
    };
    TTF_Font* open(const std::string& file, int size);

    SDL_Renderer* renderer;
    bool ttfReady = false;
    long long frame = 0;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // null: failed to open
    std::set<std::string> reported;
    std::unordered_map<LineKey, Line, LineKeyHash> lines;
};

}  // namespace bh
