/*
 * Opens fonts and keeps each rendered line as a texture, keyed by font and text. A request for a
 * font goes through open, which also remembers failures, and on to the fallback if needed. The
 * frame counter links line, which stamps what it returns, to beginFrame, which sweeps out old
 * stamps.
 */
#include "backend/sdl/sdl_text.h"

#include <algorithm>

#include "backend/sdl/sdl_diag.h"

namespace bh {

// "a\#b#c" gives "a#b" and "c". Empty text gives one empty line, and a break at the end adds
// another.
std::vector<std::string> splitTextLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '#') {
            lines.back() += '#';
            ++i;
        } else if (c == '#' || c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer(renderer) {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) sdlDiagnostic(std::string("text: SDL2_ttf failed to start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // Textures go while the renderer must still exist, and fonts are closed before TTF_Quit shuts
    // the library down.
    dropTextures();
    for (auto& [key, f] : fonts)
        if (f) TTF_CloseFont(f);
    if (ttfReady) TTF_Quit();
}

TTF_Font* TextCache::open(const std::string& file, int size) {
    auto key = std::make_pair(file, size);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    TTF_Font* f = ttfReady && !file.empty() ? TTF_OpenFont(file.c_str(), size) : nullptr;
    // A null is stored too, so a missing file is not tried again on every draw.
    fonts[key] = f;
    return f;
}

TTF_Font* TextCache::font(const FontInfo* info) {
    const int size = info && info->size > 0 ? info->size : 16;
    if (info) {
        if (TTF_Font* f = open(info->file, size)) return f;
        if (reported.insert("font:" + info->name).second)
            sdlDiagnostic("text: font " + info->name + " (" + info->file +
                          ") could not be opened; drawing with the fallback font");
    }
    TTF_Font* fallback = open(kFallbackFontFile, size);
    if (!fallback && reported.insert("fallback").second)
        sdlDiagnostic(std::string("text: the fallback font ") + kFallbackFontFile +
                      " could not be opened; texts are not drawn");
    return fallback;
}

const TextCache::Line& TextCache::line(TTF_Font* f, const std::string& text) {
    // The reference returned stays valid while other lines are added, but not past a sweep or
    // dropTextures that removes this entry.
    Line& entry = lines[LineKey{f, text}];
    entry.lastUsed = frame;
    // A height without a texture marks an empty line or a failed rendering, neither of which is
    // attempted again while cached.
    if (entry.texture || entry.height > 0) return entry;
    entry.height = lineHeight(f);
    if (text.empty()) return entry;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.width = surface->w;
    entry.height = std::max(entry.height, surface->h);
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
    return entry;
}

// Measures without rendering, so it adds nothing to the line cache; without a font the width is 0.
double TextCache::width(const FontInfo* info, const std::string& text) {
    TTF_Font* f = font(info);
    if (!f) return 0;
    int widest = 0;
    for (const std::string& s : splitTextLines(text)) {
        int w = 0, h = 0;
        if (!s.empty() && TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return widest;
}

void TextCache::beginFrame() {
    ++frame;
    // Only sweep when the cache has grown; the steady texts of a screen stay.
    constexpr size_t kSweepAbove = 1024;
    if (lines.size() <= kSweepAbove) return;
    for (auto it = lines.begin(); it != lines.end();) {
        // When frame becomes 10, stamps of 9 or more stay, so lines used in the frame just ended
        // survive.
        if (it->second.lastUsed < frame - 1) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = lines.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::dropTextures() {
    for (auto& [key, entry] : lines)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    // Clearing the entries also clears their heights, which would otherwise make line skip the new
    // rendering. Fonts stay open.
    lines.clear();
}

}  // namespace bh
