#include "backend/sdl/sdl_draw.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <cmath>
#include <utility>

#include "backend/sdl/sdl_diag.h"

namespace bh {

namespace {

// Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Values
// outside 0 to 1 are clamped first, so the cast cannot overflow.
uint8_t toByte(double unit) { return static_cast<uint8_t>(std::clamp(unit, 0.0, 1.0) * 255 + 0.5); }

// The test is exact: 0, 360 and -720 pass, 359.999 does not.
bool isWholeTurn(double degrees) { return std::fmod(degrees, 360.0) == 0; }

SDL_Vertex makeVertex(Point p, SDL_Color c, float u = 0, float v = 0) {
    return SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}, c, SDL_FPoint{u, v}};
}

SDL_Texture* newTarget(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

// Band copies are worth it for pictures of about a screen's height, not for
// sprites.
constexpr int kLeastBandPixels = 128 * 128;

// Packs a rectangle into one number, 16 bits for each value. The narrowing casts come first so
// that a negative value cannot spill its sign bits into the other fields. Keys are distinct while
// the values lie within 0 to 65535.
uint64_t partKey(const SDL_Rect& part) {
    return uint64_t(uint16_t(part.x)) << 48 | uint64_t(uint16_t(part.y)) << 32 |
           uint64_t(uint16_t(part.w)) << 16 | uint16_t(part.h);
}


// Rows of a part of an ARGB surface that are all see-through, all solid, or
// mixed, gathered into bands.
template <class Band> std::vector<Band> bandsOf(const SDL_Surface* argb, const SDL_Rect& part) {
    std::vector<Band> bands;
    for (int y = 0; y < part.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) +
                                                          (part.y + y) * argb->pitch) +
                          part.x;
        bool anyInk = false, allSolid = true;
        for (int x = 0; x < part.w; ++x) {
            const Uint32 a = row[x] >> 24;
            anyInk |= a != 0;
            allSolid &= a == 0xFF;
        }
        const auto ink = !anyInk ? Band::None : allSolid ? Band::Solid : Band::Mixed;
        if (!bands.empty() && bands.back().ink == ink) ++bands.back().height;
        else bands.push_back({ink, y, 1});
    }
    return bands;
}

// A part of an ARGB surface scaled as the renderer scales a copy that
// reaches past its target's edge: the whole part into a picture of the
// copy's size, no blending; and the new picture's bands. Touches nothing but
// the two surfaces (workers use it).
template <class Band>
SDL_Surface* scaledCopy(SDL_Surface* argb, const SDL_Rect& part, int width, int height, std::vector<Band>& bands) {
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return nullptr;
    // The renderer's unblended scaled copy is this nearest-pixel stretch;
    // it only reads the source, so workers may scale a picture in use.
    const SDL_Rect from = part, to{0, 0, width, height};
    if (SDL_SoftStretch(argb, &from, scaled, &to) != 0) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    bands = bandsOf<Band>(scaled, SDL_Rect{0, 0, width, height});
    return scaled;
}

}  // namespace

SdlDraw::SdlDraw(SDL_Renderer* renderer, int screenW, int screenH, bool useCanvas)
    : renderer(renderer), screenW(screenW), screenH(screenH), useCanvas(useCanvas), texts(renderer) {
    SDL_RendererInfo info{};
    // Stays false when there is no renderer or the query fails. It decides whether pictures keep
    // their pixels and whether shape corners are rounded.
    software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    transform = ScreenTransform::view(0, 0, screenW, screenH, 0, screenW, screenH);
}

SdlDraw::~SdlDraw() {
    for (auto& batch : decodings) {
        for (std::future<void>& w : batch->workers) w.wait();
        for (Decoding::Item& i : batch->items) {
            if (i.pixels && !i.borrowed) SDL_FreeSurface(i.pixels);
            if (i.scaled) SDL_FreeSurface(i.scaled);
            if (i.texture) SDL_DestroyTexture(i.texture);
            if (i.scaledTexture) SDL_DestroyTexture(i.scaledTexture);
        }
    }
    freeGradients();
    for (auto& [id, t] : targets)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, im] : images) freeImage(im);
    if (upright) SDL_DestroyTexture(upright);
    if (canvas) SDL_DestroyTexture(canvas);
}

void SdlDraw::freeImage(Image& im) {
    if (im.texture) SDL_DestroyTexture(im.texture);
    for (auto& [key, t] : im.variants) SDL_DestroyTexture(t);
    for (Scaled& s : im.scaled) SDL_DestroyTexture(s.texture);
    if (im.pixels) SDL_FreeSurface(im.pixels);
    im = Image{};
}

void SdlDraw::reportOnce(const std::string& key, const std::string& message) {
    // The insert succeeds the first time a key is seen, so a fault met on every frame gives one
    // line. The keys survive deviceLost(), so reloading does not repeat old messages.
    if (reported.insert(key).second) sdlDiagnostic(message);
}

// ---- frames

bool SdlDraw::ensureCanvas() {
    // Without a canvas the pointer stays null, and a null render target means the window to SDL,
    // so callers can pass it on either way.
    if (!useCanvas) return true;
    if (!canvas) {
        canvas = newTarget(renderer, screenW, screenH);
        if (!canvas) {
            reportOnce("canvas", std::string("draw: cannot create the screen texture: ") + SDL_GetError());
            return false;
        }
        // The canvas replaces what lies under it when it is copied, whatever alpha the drawing
        // left in it.
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    }
    return true;
}

void SdlDraw::beginFrame(Color clear) {
    texts.beginFrame();
    takeInDecoded();
    ensureCanvas();
    SDL_SetRenderTarget(renderer, canvas);
    currentTarget = -1;
    turning = false;
    blend = Blend::Normal;
    clearColor = clear;
    // Cleared before the first drawing, unless the room's background layers
    // cover the whole screen with solid rows (see backgrounds).
    clearPending = true;
    setSpace(DrawSpace{});
    inFrame = true;
}

void SdlDraw::settleClear() {
    if (!clearPending) return;
    clearPending = false;
    SDL_Texture* now = SDL_GetRenderTarget(renderer);
    if (now != canvas) SDL_SetRenderTarget(renderer, canvas);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, 255);
    SDL_RenderClear(renderer);
    if (now != canvas) {
        SDL_SetRenderTarget(renderer, now);
        applyTransform();
    }
}

void SdlDraw::setSpace(const DrawSpace& s) {
    if (turning) finishTurn();
    space = s;
    // A shake turns the view a degree or so off upright (or off upside
    // down): the world is drawn as it stands without that degree and the
    // finished picture is turned once, instead of turning every picture.
    if (inFrame && s.world && !turnEachPicture && currentTarget == -1 && std::isfinite(s.viewAngle)) {
        const double stands = std::round(s.viewAngle / 180) * 180;
        const double turn = s.viewAngle - stands;
        if (turn != 0) {
            beginTurn(turn);
            if (turning) space.viewAngle = stands;
        }
    }
    applyTransform();
}

void SdlDraw::applyTransform() {
    bool clip = false;
    if (currentTarget != -1) transform = ScreenTransform::identity();
    else if (space.world) {
        // The view fills its port: a part of the screen with several views.
        const double sx = double(screenW) / kScreenWidth, sy = double(screenH) / kScreenHeight;
        transform = ScreenTransform::view(space.viewX, space.viewY, space.viewW, space.viewH, space.viewAngle,
                                          space.portW * sx, space.portH * sy);
        transform.centreX += space.portX * sx;
        transform.centreY += space.portY * sy;
        // The upright picture has the screen in its middle.
        const int offX = turning ? marginX : 0, offY = turning ? marginY : 0;
        transform.centreX += offX;
        transform.centreY += offY;
        clip = space.portX != 0 || space.portY != 0 || space.portW != kScreenWidth ||
               space.portH != kScreenHeight;
        if (clip) {
            const SDL_Rect r{int(std::lround(space.portX * sx)) + offX, int(std::lround(space.portY * sy)) + offY,
                             int(std::lround(space.portW * sx)), int(std::lround(space.portH * sy))};
            SDL_RenderSetClipRect(renderer, &r);
        }
    } else transform = ScreenTransform::view(0, 0, space.overlayW, space.overlayH, 0, screenW, screenH);
    if (!clip) SDL_RenderSetClipRect(renderer, nullptr);
}

namespace {

// Turns of up to this many degrees are made of two shears in software: the
// rows shifted sideways, then the columns up or down, each a handful of
// plain copies. The picture differs from a true turn by a tenth of a pixel
// at the screen's edge for a turn of a degree.
constexpr double kShearedTurn = 5;
// The upright picture is made large enough for turns of this size at least,
// so a shake (a new small turn every frame) keeps the same one.
constexpr double kLeastTurnRoom = 2;

}  // namespace

void SdlDraw::beginTurn(double turn) {
    settleClear();

    // How far beyond the screen the turned picture reaches: up and down by
    // the turn of half the screen's width, sideways by the turn of half the
    // height (and of the margin above it, which the rows' shift brings in).
    const double sine = std::abs(std::sin(std::max(std::abs(turn), kLeastTurnRoom) * M_PI / 180));
    const int needY = int(std::ceil(sine * screenW / 2)) + 2;
    const int needX = int(std::ceil(sine * (screenH / 2.0 + needY))) + 2;
    if (!upright || uprightW < screenW + 2 * needX || uprightH < screenH + 2 * needY) {
        if (upright) SDL_DestroyTexture(upright);
        uprightW = screenW + 2 * needX;
        uprightH = screenH + 2 * needY;
        upright = newTarget(renderer, uprightW, uprightH);
        if (!upright) {
            reportOnce("turn", std::string("draw: cannot make the picture to turn; turning every picture: ") +
                                   SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_NONE);
    }
    marginX = (uprightW - screenW) / 2;
    marginY = (uprightH - screenH) / 2;
    turnBy = turn;
    turning = true;
    SDL_SetRenderTarget(renderer, upright);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, 255);
    SDL_RenderClear(renderer);
}

void SdlDraw::finishTurn() {
    turning = false;
    SDL_SetRenderTarget(renderer, canvas);
    if (software && std::abs(turnBy) <= kShearedTurn) {
        shearOnto(upright, canvas);
    } else {
        // The renderer's own turn of one picture, about the screen's centre.
        const SDL_FRect dst{float(-marginX), float(-marginY), float(uprightW), float(uprightH)};
        const SDL_FPoint centre{float(uprightW) / 2, float(uprightH) / 2};
        SDL_RenderCopyExF(renderer, upright, nullptr, &dst, -turnBy, &centre, SDL_FLIP_NONE);
    }
    if (currentTarget != -1) SDL_SetRenderTarget(renderer, targets[currentTarget].texture);
    applyTransform();
}

// A point (dx, dy) from the centre turns to about (dx + s dy, dy - s dx) for
// s the sine of the turn: every row moves sideways by s dy, then every column
// up or down by -s dx. Both moves are made in one copy of each piece of the
// picture where the rows and the columns move by the same whole pixels.
void SdlDraw::shearOnto(SDL_Texture* from, SDL_Texture* to) {
    const double s = std::sin(turnBy * M_PI / 180);
    auto shift = [&](int i, int size) { return int(std::lround(s * (i + 0.5 - size / 2.0))); };
    SDL_SetRenderTarget(renderer, to);
    for (int left = marginX; left < marginX + screenW;) {
        // A column band moving up or down by `by`...
        const int by = -shift(left, uprightW);
        int right = left + 1;
        while (right < marginX + screenW && -shift(right, uprightW) == by) ++right;
        // ...shows the rows of the picture that land on the screen, each run
        // of rows moved sideways by the same `across`.
        const int first = std::max(0, marginY - by), last = std::min(uprightH, screenH + marginY - by);
        for (int top = first; top < last;) {
            const int across = shift(top, uprightH);
            int bottom = top + 1;
            while (bottom < last && shift(bottom, uprightH) == across) ++bottom;
            const int fromLeft = std::max(left - across, 0), fromRight = std::min(right - across, uprightW);
            if (fromLeft < fromRight) {
                const SDL_Rect src{fromLeft, top, fromRight - fromLeft, bottom - top},
                    dst{fromLeft + across - marginX, top + by - marginY, fromRight - fromLeft, bottom - top};
                SDL_RenderCopy(renderer, from, &src, &dst);
            }
            top = bottom;
        }
        left = right;
    }
}

void SdlDraw::endFrame() {
    settleClear();
    if (turning) finishTurn();
    setTarget(-1);
    inFrame = false;
    ++framesFinished;
    if (!pendingScreenshot.empty()) {
        screenshot(pendingScreenshot);
        pendingScreenshot.clear();
    }
    present();
}

void SdlDraw::present() {
    if (!useCanvas || !canvas) {
        SDL_RenderPresent(renderer);
        return;
    }
    // The canvas is copied into the letterbox on a window cleared to black, so whatever the box
    // leaves uncovered is black. Afterwards the canvas becomes the target again.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const Letterbox box = Letterbox::fit(screenW, screenH, outW, outH);
    const SDL_FRect dst{float(box.x), float(box.y), float(box.w), float(box.h)};
    SDL_RenderCopyF(renderer, canvas, nullptr, &dst);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, canvas);
}

// ---- images

SdlDraw::Image SdlDraw::makeChecker(int width, int height) {
    Image im;
    im.checker = true;
    // A description may give a size of zero, and a surface needs at least one pixel each way.
    im.width = std::max(1, width);
    im.height = std::max(1, height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, im.width, im.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // An image without a texture is acceptable here, as drawImageRect() skips a null texture.
    if (!s) return im;
    // The shorter side holds about four cells: 32 x 16 gives cells of 4 pixels, so 8 by 4 of them.
    // The lower limit of 1 keeps sides under 4 pixels from causing a division by zero below.
    const int cell = std::max(1, std::min(im.width, im.height) / 4);
    const Uint32 magenta = SDL_MapRGB(s->format, 255, 0, 255), black = SDL_MapRGB(s->format, 0, 0, 0);
    for (int y = 0; y < im.height; ++y) {
        // The pitch counts bytes and may exceed the row's own width, so the row is found through a
        // byte pointer before it is read as 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < im.width; ++x) row[x] = ((x / cell + y / cell) % 2) ? black : magenta;
    }
    im.texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (im.texture) SDL_SetTextureScaleMode(im.texture, SDL_ScaleModeNearest);
    im.opaque = true;
    return im;
}

namespace {

bool everyPixelOpaque(const SDL_Surface* argb, const SDL_Rect& part) {
    // The part is cut to the surface, so a strip shorter than its description is not read past its
    // end. A part with no pixels left counts as opaque.
    const int right = std::min(argb->w, part.x + part.w), bottom = std::min(argb->h, part.y + part.h);
    for (int y = std::max(0, part.y); y < bottom; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = std::max(0, part.x); x < right; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

// A strip narrower or lower than its description leaves frames (or parts of
// them) that draw nothing; say so instead of showing gaps without a word.
void SdlDraw::reportShortStrip(const SpriteInfo& img, int pngWidth, int pngHeight) {
    // Zero frames count as one. Four frames of 32 pixels want 128, so a strip 100 wide is
    // reported, while a larger one passes.
    const long long wantWidth = (long long)std::max(1, img.frames) * img.width;
    if (pngWidth >= wantWidth && pngHeight >= img.height) return;
    reportOnce("size " + img.name,
               "draw: image " + img.name + ": " + img.png + " is " + std::to_string(pngWidth) + " x " +
                   std::to_string(pngHeight) + " pixels, smaller than its description (" +
                   std::to_string(img.frames) + " frames of " + std::to_string(img.width) + " x " +
                   std::to_string(img.height) + "); the missing part draws nothing");
}

namespace {

// Decoded pixels of a PNG in ARGB order, or null with the reason.
SDL_Surface* decodePng(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!argb) error = IMG_GetError();
    if (loaded) SDL_FreeSurface(loaded);
    return argb;
}

}  // namespace

namespace {

// Pictures faded in steps are baked as copies when no larger than this.
constexpr int kMaxFadedPixels = 256 * 256;

// Whether a small picture is one solid colour, and which.
bool oneColour(const SDL_Surface* argb, Color& colour) {
    if (argb->w * argb->h > kMaxFadedPixels || argb->w <= 0 || argb->h <= 0) return false;
    const Uint32 first = *static_cast<const Uint32*>(argb->pixels);
    if ((first >> 24) != 0xFF) return false;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if (row[x] != first) return false;
    }
    colour = Color{Uint8(first >> 16), Uint8(first >> 8), Uint8(first)};
    return true;
}

}  // namespace

SdlDraw::Image SdlDraw::makeImage(SDL_Surface* argb, bool opaque, const std::string& error, SDL_Texture* ready) {
    Image im;
    if (argb) {
        im.texture = ready ? ready : SDL_CreateTextureFromSurface(renderer, argb);
        im.width = argb->w;
        im.height = argb->h;
        im.opaque = opaque;
    }
    if (im.texture) {
        SDL_SetTextureScaleMode(im.texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(im.texture, SDL_BLENDMODE_BLEND);
        if (software) {
            im.pixels = std::exchange(argb, nullptr);
            im.uniform = oneColour(im.pixels, im.colour);
        }
    } else {
        im.loadError = argb ? SDL_GetError() : error;
    }
    if (argb) SDL_FreeSurface(argb);
    return im;
}

SdlDraw::Image& SdlDraw::image(const SpriteInfo& img) {
    auto checker = [&]() -> Image& {
        const std::string key = "checker " + std::to_string(img.width) + "x" + std::to_string(img.height);
        auto found = images.find(key);
        if (found == images.end()) found = images.emplace(key, makeChecker(img.width, img.height)).first;
        return found->second;
    };
    if (img.placeholder || img.png.empty()) {
        reportOnce("image " + img.name,
                   "draw: image " + img.name + " has no picture; drawing a checker in its place");
        return checker();
    }
    auto found = images.find(img.png);
    if (found == images.end()) {
        finishDecodingOf(img.png);
        found = images.find(img.png);
    }
    if (found == images.end()) {
        std::string error;
        SDL_Surface* argb = decodePng(img.png, error);
        const bool opaque = argb && everyPixelOpaque(argb, SDL_Rect{0, 0, argb->w, argb->h});
        found = images.emplace(img.png, makeImage(argb, opaque, error)).first;
    }
    if (!found->second.texture) {
        reportOnce("image " + img.name, "draw: image " + img.name + ": cannot load " + img.png + " (" +
                                            found->second.loadError + "); drawing a checker in its place");
        return checker();
    }
    // Checked per description: two images may share one strip.
    reportShortStrip(img, found->second.width, found->second.height);
    return found->second;
}

bool SdlDraw::loadRuntimeImage(const SpriteInfo& img, std::string& why) {
    freeRuntimeImage(img);  // a file loaded again is decoded again
    image(img);
    const auto found = images.find(img.png);
    if (found != images.end() && found->second.texture) return true;
    why = std::string("cannot decode it (") + IMG_GetError() + ")";
    freeRuntimeImage(img);
    return false;
}

void SdlDraw::freeRuntimeImage(const SpriteInfo& img) {
    const auto found = images.find(img.png);
    if (found == images.end()) return;
    freeImage(found->second);
    images.erase(found);
}

bool SdlDraw::scaledSizeFor(const SpriteInfo& img, const ScreenTransform& view, int& width, int& height) const {
    if (plainCopies || !software || view.scaleX <= 0 || view.scaleY <= 0) return false;
    if ((view.scaleX == 1 && view.scaleY == 1) || img.width * img.height < kLeastBandPixels) return false;
    // As a copy of the whole first frame works its size out.
    width = int(float(img.width * view.scaleX));
    height = int(float(img.height * view.scaleY));
    return width > 0 && height > 0;
}

void SdlDraw::prepareImages(const std::vector<const SpriteInfo*>& list, const DrawSpace& view, bool needed) {
    const double sx = double(screenW) / kScreenWidth, sy = double(screenH) / kScreenHeight;
    const ScreenTransform seen =
        ScreenTransform::view(view.viewX, view.viewY, view.viewW, view.viewH, 0, view.portW * sx, view.portH * sy);
    std::vector<Decoding::Item> items;
    std::vector<std::string> waitFor;
    for (const SpriteInfo* img : list) {
        if (!img || img->placeholder || img->png.empty() || decodingOf.count(img->png) ||
            std::any_of(items.begin(), items.end(), [&](const Decoding::Item& i) { return i.path == img->png; }))
            continue;
        Decoding::Item item;
        item.path = img->png;
        item.frameW = img->width;
        item.frameH = img->height;
        if (!scaledSizeFor(*img, seen, item.scaledW, item.scaledH)) item.scaledW = item.scaledH = 0;
        if (auto found = images.find(img->png); found != images.end()) {
            // Decoded already (an earlier room's): scaled for this view if
            // it is not yet.
            const Image& im = found->second;
            const uint64_t part = partKey(SDL_Rect{0, 0, item.frameW, item.frameH});
            if (item.scaledW == 0 || !im.pixels ||
                std::any_of(im.scaled.begin(), im.scaled.end(), [&](const Scaled& k) {
                    return k.part == part && k.width == item.scaledW && k.height == item.scaledH;
                }))
                continue;
            item.pixels = im.pixels;
            item.borrowed = true;
        }
        items.push_back(std::move(item));
    }
    if (!items.empty()) startDecoding(std::move(items));
    if (needed)
        for (const SpriteInfo* img : list)
            if (img) finishDecodingOf(img->png);
}

void SdlDraw::startDecoding(std::vector<Decoding::Item> items) {
    // A few workers share the pictures: decoding is most of the cost of a
    // picture's first use, and pictures decode independently.
    constexpr size_t kMostWorkers = 4;
    const size_t workers =
        std::min({items.size(), kMostWorkers, size_t(std::max(1u, std::thread::hardware_concurrency()))});
    IMG_Init(IMG_INIT_PNG);  // once, here, not by the first worker to need it
    auto batch = std::make_unique<Decoding>();
    Decoding& b = *batch;
    b.items = std::move(items);
    for (const Decoding::Item& i : b.items) decodingOf[i.path] = &b;
    auto next = std::make_shared<std::atomic<size_t>>(0);
    // Each worker touches only the items it took; the batch is read once all
    // are done.
    for (size_t w = 0; w < workers; ++w)
        b.workers.push_back(std::async(std::launch::async, [&b, next] {
            for (size_t n = (*next)++; n < b.items.size(); n = (*next)++) {
                Decoding::Item& i = b.items[n];
                if (!i.borrowed) {
                    i.pixels = decodePng(i.path, i.error);
                    if (!i.pixels) continue;
                    i.opaque = everyPixelOpaque(i.pixels, SDL_Rect{0, 0, i.pixels->w, i.pixels->h});
                }
                if (i.scaledW > 0 && i.frameW <= i.pixels->w && i.frameH <= i.pixels->h)
                    i.scaled = scaledCopy(i.pixels, SDL_Rect{0, 0, i.frameW, i.frameH}, i.scaledW, i.scaledH,
                                          i.scaledBands);
            }
        }));
    decodings.push_back(std::move(batch));
}

namespace {

// Copies rows of a surface into a texture of its size, from row `from` on,
// as many as `budget` bytes allow (one at least); the rows now copied.
int copyRows(SDL_Texture* texture, const SDL_Surface* s, int from, size_t& budget) {
    const size_t rowBytes = size_t(s->pitch);
    const int rows = int(std::min<size_t>(size_t(s->h - from), std::max<size_t>(1, budget / rowBytes)));
    const SDL_Rect r{0, from, s->w, rows};
    SDL_UpdateTexture(texture, &r, static_cast<const uint8_t*>(s->pixels) + size_t(from) * rowBytes, s->pitch);
    budget -= std::min(budget, size_t(rows) * rowBytes);
    return from + rows;
}

SDL_Texture* textureFor(SDL_Renderer* renderer, const SDL_Surface* s) {
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
}

}  // namespace

bool SdlDraw::takeIn(Decoding::Item& i, size_t& budget) {
    if (i.done) return true;
    if (budget == 0) return false;
    auto found = images.find(i.path);
    const bool fresh = !i.borrowed && found == images.end();
    if (fresh && i.pixels) {
        if (!i.texture) i.texture = textureFor(renderer, i.pixels);
        if (i.texture && i.rowsIn < i.pixels->h) {
            i.rowsIn = copyRows(i.texture, i.pixels, i.rowsIn, budget);
            if (i.rowsIn < i.pixels->h) return false;
        }
    }
    const bool wanted = i.scaled && (fresh || i.borrowed);
    if (wanted) {
        if (!i.scaledTexture) i.scaledTexture = textureFor(renderer, i.scaled);
        if (i.scaledTexture && i.scaledRowsIn < i.scaled->h) {
            if (budget == 0) return false;
            i.scaledRowsIn = copyRows(i.scaledTexture, i.scaled, i.scaledRowsIn, budget);
            if (i.scaledRowsIn < i.scaled->h) return false;
        }
    }
    // In: the picture (unless it was loaded meanwhile) and its scaled copy.
    decodingOf.erase(i.path);
    if (fresh) {
        found = images.emplace(i.path, makeImage(i.pixels, i.opaque, i.error, i.texture)).first;
    } else if (!i.borrowed) {
        if (i.pixels) SDL_FreeSurface(i.pixels);
        if (i.texture) SDL_DestroyTexture(i.texture);
    }
    i.pixels = nullptr;
    i.texture = nullptr;
    if (i.scaledTexture && wanted && found != images.end() && found->second.texture && found->second.pixels) {
        Scaled kept;
        kept.part = partKey(SDL_Rect{0, 0, i.frameW, i.frameH});
        kept.width = i.scaledW;
        kept.height = i.scaledH;
        kept.bands = std::move(i.scaledBands);
        kept.texture = std::exchange(i.scaledTexture, nullptr);
        keepScaled(found->second, std::move(kept));
    }
    if (i.scaledTexture) SDL_DestroyTexture(i.scaledTexture);
    i.scaledTexture = nullptr;
    if (i.scaled) SDL_FreeSurface(i.scaled);
    i.scaled = nullptr;
    i.done = true;
    return true;
}

void SdlDraw::finishDecoding(Decoding& b) {
    for (std::future<void>& w : b.workers) w.wait();
    size_t budget = SIZE_MAX;
    for (Decoding::Item& i : b.items) takeIn(i, budget);
    decodings.erase(std::find_if(decodings.begin(), decodings.end(),
                                 [&](const std::unique_ptr<Decoding>& d) { return d.get() == &b; }));
}

void SdlDraw::takeInDecoded() {
    // About half a millisecond of copying a frame.
    constexpr size_t kTakeInBytesPerFrame = size_t(2) << 20;
    size_t budget = kTakeInBytesPerFrame;
    while (!decodings.empty() && budget > 0) {
        Decoding& b = *decodings.front();
        for (std::future<void>& w : b.workers)
            if (w.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        for (Decoding::Item& i : b.items)
            if (!takeIn(i, budget)) return;
        decodings.erase(decodings.begin());
    }
}

void SdlDraw::finishDecodingOf(const std::string& path) {
    auto found = decodingOf.find(path);
    if (found != decodingOf.end()) finishDecoding(*found->second);
}

// ---- textured quads

SDL_BlendMode SdlDraw::sdlBlend() const {
    switch (blend) {
        case Blend::Additive: return SDL_BLENDMODE_ADD;
        case Blend::Multiply: return SDL_BLENDMODE_MOD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

SDL_Color SdlDraw::vertexColor(Color c, double alpha) const {
    return SDL_Color{c.r, c.g, c.b, toByte(alpha)};
}

void SdlDraw::drawImageRect(SDL_Texture* texture, const SDL_Rect& src, double anchorX, double anchorY,
                            double pivotX, double pivotY, double sx, double sy, double angle, Color tint,
                            double alpha, bool opaque) {
    // Zero scales are refused along with empty and invisible draws. Negative ones pass, since they
    // mean mirroring.
    if (!texture || src.w <= 0 || src.h <= 0 || sx == 0 || sy == 0 || alpha <= 0) return;
    // A picture without see-through pixels, drawn whole, is a plain copy.
    const bool copy = opaque && blend == Blend::Normal && alpha >= 1;
    // The blend mode, tint and alpha stay on the texture between draws, so each draw sets its own
    // and does not inherit those of the last.
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : sdlBlend());

    // SDL's own copy can scale, mirror and turn; it cannot shear, which a
    // turned picture in a view stretched unevenly would need.
    if (transform.uniformScale() || isWholeTurn(angle)) {
        const Point at = transform.apply(anchorX, anchorY);
        const double kx = std::abs(sx) * transform.scaleX, ky = std::abs(sy) * transform.scaleY;
        // SDL mirrors inside the destination box, so a mirrored pivot is measured from the
        // opposite edge. With src.w 32, pivotX 8, sx -2 and a view scale of 1, kx is 2 and cx is
        // (32 - 8) * 2 = 48. Drawn at x 100, the box runs from 52 to 116 and the pivot still falls
        // on 100.
        const double cx = (sx < 0 ? src.w - pivotX : pivotX) * kx;
        const double cy = (sy < 0 ? src.h - pivotY : pivotY) * ky;
        const SDL_FRect dst{float(at.x - cx), float(at.y - cy), float(src.w * kx), float(src.h * ky)};
        const SDL_FPoint centre{float(cx), float(cy)};
        const int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, toByte(alpha));
        // SDL turns clockwise for positive degrees, while angles here run the other way, hence the
        // minus sign. The view's own turn is added, because the box is placed in screen
        // coordinates and is not turned by transform.apply().
        SDL_RenderCopyExF(renderer, texture, &src, &dst, -(angle + transform.angle), &centre,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }

    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    if (texW <= 0 || texH <= 0) return;
    const SDL_Color color = vertexColor(tint, alpha);
    std::vector<SDL_Vertex> quad;
    // The corners go round from the top left, so the indices 0 1 2 and 0 2 3 cut the quad along
    // one diagonal. Each is scaled and turned about the pivot, then put through the view, which is
    // what allows a shear. Texture coordinates are fractions of the whole texture: pixel 64 of 128
    // is 0.5.
    for (auto [qx, qy] : {std::pair{0, 0}, {src.w, 0}, {src.w, src.h}, {0, src.h}}) {
        const Point local = rotatePoint((qx - pivotX) * sx, (qy - pivotY) * sy, angle);
        quad.push_back(makeVertex(transform.apply(anchorX + local.x, anchorY + local.y), color,
                                  float(src.x + qx) / texW, float(src.y + qy) / texH));
    }
    // Tint and alpha are already in the vertex colours, so whatever an earlier copy left on the
    // texture is set back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    drawGeometry(std::move(quad), {0, 1, 2, 0, 2, 3}, texture);
}


// Needs im.pixels, which the caller checks. The answer is remembered per part, so one see-through
// frame in a strip does not cost the solid frames their plain copy, and the pixels are scanned
// once.
bool SdlDraw::partOpaque(Image& im, const SDL_Rect& part) {
    const uint64_t key = partKey(part);
    auto found = im.opaqueParts.find(key);
    if (found == im.opaqueParts.end())
        found = im.opaqueParts.emplace(key, everyPixelOpaque(im.pixels, part)).first;
    return found->second;
}


const std::vector<SdlDraw::RowBand>& SdlDraw::rowBands(Image& im, const SDL_Rect& part) {
    auto found = im.bands.find(partKey(part));
    if (found != im.bands.end()) return found->second;
    return im.bands.emplace(partKey(part), bandsOf<RowBand>(im.pixels, part)).first->second;
}

const SdlDraw::Scaled* SdlDraw::scaledPart(Image& im, const SDL_Rect& part, int width, int height) {
    const Scaled wanted{partKey(part), nullptr, width, height, {}};
    auto same = [&](const Scaled& s) { return s.part == wanted.part && s.width == width && s.height == height; };
    for (const Scaled& s : im.scaled)
        if (same(s)) return &s;
    if (!same(im.scaleAsked)) {
        im.scaleAsked = wanted;
        return nullptr;
    }
    im.scaleAsked = Scaled{};
    std::vector<RowBand> bands;
    SDL_Surface* scaled = scaledCopy(im.pixels, part, width, height, bands);
    if (!scaled) return nullptr;
    Scaled kept = wanted;
    kept.bands = std::move(bands);
    kept.texture = SDL_CreateTextureFromSurface(renderer, scaled);
    SDL_FreeSurface(scaled);
    if (!kept.texture) return nullptr;
    keepScaled(im, std::move(kept));
    return &im.scaled.back();
}

void SdlDraw::keepScaled(Image& im, Scaled kept) {
    // Two scaled sizes of a picture are kept; a view changing its scale
    // every frame (a zoom) asks for a new one each time and keeps none.
    constexpr size_t kScaledKept = 2;
    SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeNearest);
    if (im.scaled.size() >= kScaledKept) {
        SDL_DestroyTexture(im.scaled.front().texture);
        im.scaled.erase(im.scaled.begin());
    }
    im.scaled.push_back(std::move(kept));
}

void SdlDraw::copyBands(SDL_Texture* texture, const std::vector<RowBand>& bands, const SDL_Rect& src,
                        float left, float top) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    for (const RowBand& band : bands) {
        if (band.ink == RowBand::None) continue;
        SDL_SetTextureBlendMode(texture, band.ink == RowBand::Solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect part{src.x, src.y + band.top, src.w, band.height};
        const SDL_FRect dst{left, top + float(band.top), float(src.w), float(band.height)};
        const SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(renderer, texture, &part, &dst, 0, &centre, SDL_FLIP_NONE);
    }
}

void SdlDraw::targetSize(int& width, int& height) const {
    width = height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(renderer, &width, &height);
}

bool SdlDraw::placeInBands(Image& im, const SDL_Rect& src, double x, double y, double pivotX, double pivotY,
                           bool opaqueToo, BandCopy& out) {
    if (plainCopies || !software || !im.pixels) return false;
    if (transform.angle != 0 || transform.scaleX <= 0 || transform.scaleY <= 0 || blend != Blend::Normal)
        return false;
    const bool unscaled = transform.scaleX == 1 && transform.scaleY == 1;
    // At a scale, smaller pictures too: the renderer's scaled copy past the
    // edge costs a scaled picture of its own every time, whatever its size.
    if (unscaled && src.w * src.h < kLeastBandPixels) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1 || src.x < 0 || src.y < 0 || src.x + src.w > im.width ||
        src.y + src.h > im.height)
        return false;
    const Point at = transform.apply(x, y);
    if (unscaled) {
        if (im.opaque && !opaqueToo) return false;  // one plain copy already
        // The renderer cuts a copy's corner down to whole pixels toward zero;
        // bands start from that pixel, so each row lands where the whole copy
        // would put it.
        out.texture = im.texture;
        out.bands = &rowBands(im, src);
        out.src = src;
        out.left = float(at.x - pivotX);
        out.top = std::trunc(float(at.y - pivotY));
        return true;
    }
    // A view drawn at a scale. The renderer cuts the copy's corner and size
    // down to whole pixels; a copy reaching past its target's edge it scales
    // whole into a picture of that size, every frame, and copies that. Such
    // copies are made here from the picture scaled once and kept.
    const double kx = transform.scaleX, ky = transform.scaleY;
    const float left = float(at.x - pivotX * kx), top = float(at.y - pivotY * ky);
    const float width = float(src.w * kx), height = float(src.h * ky);
    const int l = int(left), t = int(top), w = int(width), h = int(height);
    if (w <= 0 || h <= 0) return false;
    int targetW = 0, targetH = 0;
    targetSize(targetW, targetH);
    if (l >= 0 && t >= 0 && l + w <= targetW && t + h <= targetH) return false;  // scaled straight in
    const Scaled* scaled = scaledPart(im, src, w, h);
    if (!scaled) return false;
    out.texture = scaled->texture;
    out.bands = &scaled->bands;
    out.src = SDL_Rect{0, 0, w, h};
    out.left = float(l);
    out.top = float(t);
    return true;
}

bool SdlDraw::drawInBands(Image& im, const SDL_Rect& src, double x, double y, double pivotX, double pivotY,
                          double sx, double sy, double angle, Color tint, double alpha) {
    if (sx != 1 || sy != 1 || angle != 0 || !(tint == kWhite) || alpha < 1) return false;
    BandCopy copy;
    if (!placeInBands(im, src, x, y, pivotX, pivotY, false, copy)) return false;
    copyBands(copy.texture, *copy.bands, copy.src, copy.left, copy.top);
    return true;
}

void SdlDraw::backgrounds(const std::vector<LayerCopy>& layers) {
    // Placed as band copies, every one, or drawn as they come.
    std::vector<BandCopy> copies;
    SDL_Rect clipped{};
    SDL_RenderGetClipRect(renderer, &clipped);
    bool banded = clipped.w == 0 && clipped.h == 0;
    for (const LayerCopy& c : layers) {
        if (!banded) break;
        const SpriteInfo& img = *c.image;
        Image& im = image(img);
        BandCopy copy;
        banded = !im.checker && placeInBands(im, SDL_Rect{0, 0, img.width, img.height}, c.x, c.y, img.originX,
                                             img.originY, true, copy);
        copies.push_back(copy);
    }
    if (!banded) {
        settleClear();
        DrawBackend::backgrounds(layers);
        return;
    }
    // A layer's copies side by side (the same picture on the same rows)
    // cover its solid rows from edge to edge when together they span the
    // target. Rows that a later layer covers so are left out of the layers
    // under it: they would be copied over anyway.
    int targetW = 0, targetH = 0;
    targetSize(targetW, targetH);
    if (targetW <= 0 || targetH <= 0) {
        settleClear();
        return;
    }
    std::vector<size_t> layerStart;  // the first copy of each layer
    for (size_t i = 0; i < copies.size(); ++i)
        if (i == 0 || copies[i].texture != copies[i - 1].texture || copies[i].top != copies[i - 1].top)
            layerStart.push_back(i);
    layerStart.push_back(copies.size());
    const size_t layerCount = layerStart.size() - 1;
    std::vector<std::vector<char>> coveredAbove(layerCount);  // rows covered by the layers after each
    std::vector<char> covered(size_t(targetH), 0);
    for (size_t g = layerCount; g-- > 0;) {
        coveredAbove[g] = covered;
        std::vector<std::pair<int, int>> spans;
        for (size_t i = layerStart[g]; i < layerStart[g + 1]; ++i) {
            const int l = int(copies[i].left);  // as the renderer cuts it
            spans.push_back({std::max(0, l), std::min(targetW, l + copies[i].src.w)});
        }
        std::sort(spans.begin(), spans.end());
        int reach = 0;
        for (const auto& [from, to] : spans)
            if (from <= reach) reach = std::max(reach, to);
        if (reach < targetW) continue;
        const BandCopy& c = copies[layerStart[g]];
        for (const RowBand& band : *c.bands) {
            if (band.ink != RowBand::Solid) continue;
            const int from = std::max(0, int(c.top) + band.top), to = std::min(targetH, int(c.top) + band.top + band.height);
            for (int r = from; r < to; ++r) covered[size_t(r)] = 1;
        }
    }
    // Solid rows from edge to edge everywhere: the screen's clear would be
    // copied over.
    const bool everyRow = std::all_of(covered.begin(), covered.end(), [](char c) { return c != 0; });
    if (clearPending && currentTarget == -1 && !turning && everyRow) clearPending = false;
    settleClear();
    for (size_t g = 0; g < layerCount; ++g) {
        const std::vector<char>& above = coveredAbove[g];
        auto hidden = [&](int row) { return row >= 0 && row < targetH && above[size_t(row)]; };
        for (size_t i = layerStart[g]; i < layerStart[g + 1]; ++i) {
            const BandCopy& c = copies[i];
            // Each band cut into its runs of rows left in sight.
            std::vector<RowBand> seen;
            for (const RowBand& band : *c.bands) {
                if (band.ink == RowBand::None) continue;
                for (int y = 0; y < band.height;) {
                    const int row = int(c.top) + band.top + y;
                    if (hidden(row)) {
                        ++y;
                        continue;
                    }
                    int end = y + 1;
                    while (end < band.height && !hidden(int(c.top) + band.top + end)) ++end;
                    seen.push_back({band.ink, band.top + y, end - y});
                    y = end;
                }
            }
            copyBands(c.texture, seen, c.src, c.left, c.top);
        }
    }
}


// Returns a copy of the whole strip with mirroring and fading worked into its pixels, made once
// per combination. alphaLevel counts in steps of kAlphaLevels, where the full number leaves alpha
// unchanged.
SDL_Texture* SdlDraw::variant(Image& im, bool flipX, bool flipY, int alphaLevel) {
    // Bit 0 is the horizontal flip, bit 1 the vertical one, and the level sits above them: flipX
    // at level 3 gives 1 + 12 = 13.
    const int key = int(flipX) | int(flipY) << 1 | alphaLevel << 2;
    auto found = im.variants.find(key);
    if (found != im.variants.end()) return found->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* copy =
            SDL_CreateRGBSurfaceWithFormat(0, im.width, im.height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        for (int y = 0; y < im.height; ++y) {
            const int fromY = flipY ? im.height - 1 - y : y;
            const auto* from = reinterpret_cast<const Uint32*>(
                static_cast<const uint8_t*>(im.pixels->pixels) + fromY * im.pixels->pitch);
            auto* to = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch);
            for (int x = 0; x < im.width; ++x) {
                const Uint32 p = from[flipX ? im.width - 1 - x : x];
                // Adding half the divisor rounds to the nearest value. At the full level the
                // result is exactly the old alpha, so a copy that is just mirrored keeps its
                // edges.
                const Uint32 a = ((p >> 24) * alphaLevel + kAlphaLevels / 2) / kAlphaLevels;
                to[x] = (p & 0x00FFFFFF) | a << 24;
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer, copy);
        SDL_FreeSurface(copy);
    }
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // A failure is stored as null too, so it is not tried again; drawImage() then falls back to
    // the unbaked texture.
    im.variants[key] = texture;
    return texture;
}

bool SdlDraw::fadeAsRectangle(const Image& im, const SDL_Rect& src, double x, double y, double pivotX,
                              double pivotY, double sx, double sy, double angle, Color tint, double alpha) {
    if (plainCopies || !im.uniform || !im.pixels || angle != 0 || transform.angle != 0 || sx <= 0 || sy <= 0 ||
        !(tint == kWhite) || blend != Blend::Normal || alpha <= 0 || alpha >= 1)
        return false;
    // Where the faded copy (baked in steps, see drawImage) lands, cut to
    // whole pixels as the renderer cuts it; stretched, and inside the
    // target, the renderer blends each pixel it covers with the one colour
    // as it blends a rectangle.
    const double kx = sx * transform.scaleX, ky = sy * transform.scaleY;
    if (!transform.uniformScale()) return false;
    const Point at = transform.apply(x, y);
    const int l = int(float(at.x - pivotX * kx)), t = int(float(at.y - pivotY * ky));
    const int w = int(float(src.w * kx)), h = int(float(src.h * ky));
    int targetW = 0, targetH = 0;
    targetSize(targetW, targetH);
    if (w <= 0 || h <= 0 || (w == src.w && h == src.h) || l < 0 || t < 0 || l + w > targetW || t + h > targetH)
        return false;
    const int level = std::max(1, int(std::lround(alpha * kAlphaLevels)));
    const Uint8 a = Uint8((0xFF * level + kAlphaLevels / 2) / kAlphaLevels);
    const SDL_Rect box{l, t, w, h};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, im.colour.r, im.colour.g, im.colour.b, a);
    SDL_RenderFillRect(renderer, &box);
    return true;
}

void SdlDraw::drawImage(Image& im, SDL_Rect src, double x, double y, double pivotX, double pivotY, double sx,
                        double sy, double angle, Color tint, double alpha) {
    if (drawInBands(im, src, x, y, pivotX, pivotY, sx, sy, angle, tint, alpha)) return;
    if (fadeAsRectangle(im, src, x, y, pivotX, pivotY, sx, sy, angle, tint, alpha)) return;
    bool opaque = im.opaque || (im.pixels && partOpaque(im, src));
    if (im.pixels && isWholeTurn(angle + transform.angle) && alpha > 0) {
        // Fading is baked in steps of 1/kAlphaLevels, for pictures small
        // enough that a copy per step costs little.
        const bool fade = alpha < 1 && im.width * im.height <= kMaxFadedPixels;
        const int level = fade ? std::max(1, int(std::lround(alpha * kAlphaLevels))) : kAlphaLevels;
        SDL_Texture* baked = (sx < 0 || sy < 0 || fade) ? variant(im, sx < 0, sy < 0, level) : nullptr;
        if (baked) {
            if (sx < 0) src.x = im.width - src.x - src.w, pivotX = src.w - pivotX, sx = -sx;
            if (sy < 0) src.y = im.height - src.y - src.h, pivotY = src.h - pivotY, sy = -sy;
            if (fade) alpha = 1, opaque = false;
            drawImageRect(baked, src, x, y, pivotX, pivotY, sx, sy, angle, tint, alpha, opaque);
            return;
        }
    }
    drawImageRect(im.texture, src, x, y, pivotX, pivotY, sx, sy, angle, tint, alpha, opaque);
}

void SdlDraw::sprite(const SpriteInfo& img, int frame, double x, double y, double xscale, double yscale,
                     double angle, Color tint, double alpha) {
    settleClear();
    Image& im = image(img);
    const int frames = std::max(1, img.frames);
    const int f = im.checker ? 0 : ((frame % frames) + frames) % frames;
    drawImage(im, SDL_Rect{f * img.width, 0, img.width, img.height}, x, y, img.originX, img.originY, xscale,
              yscale, angle, tint, alpha);
}

void SdlDraw::spritePart(const SpriteInfo& img, int frame, int left, int top, int width, int height, double x,
                         double y, double xscale, double yscale, Color tint, double alpha) {
    settleClear();
    Image& im = image(img);
    const int frames = std::max(1, img.frames);
    const int f = im.checker ? 0 : ((frame % frames) + frames) % frames;
    // Keep the part inside its frame, so a tile never shows its neighbour.
    const int l = std::clamp(left, 0, img.width), t = std::clamp(top, 0, img.height);
    const int w = std::min(width, img.width - l), h = std::min(height, img.height - t);
    drawImage(im, SDL_Rect{f * img.width + l, t, w, h}, x, y, 0, 0, xscale, yscale, 0, tint, alpha);
}

// ---- text

void SdlDraw::text(const FontInfo* font, const std::string& s, double x, double y, HAlign h, VAlign v,
                   Color color, double alpha, double xscale, double yscale, double angle) {
    settleClear();
    TTF_Font* f = texts.font(font);
    if (!f) return;
    const std::vector<std::string> lines = splitTextLines(s);
    const double lineHeight = TextCache::lineHeight(f);
    const double blockHeight = lineHeight * lines.size();
    const double top = v == VAlign::Top ? 0 : v == VAlign::Middle ? -blockHeight / 2 : -blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextCache::Line& line = texts.line(f, lines[i]);
        if (!line.texture) continue;
        const double left = h == HAlign::Left ? 0 : h == HAlign::Center ? -line.width / 2.0 : -line.width;
        const SDL_Rect src{0, 0, line.width, line.height};
        // The pivot is the text's anchor, in the line's own pixels.
        drawImageRect(line.texture, src, x, y, -left, -(top + i * lineHeight), xscale, yscale, angle, color,
                      alpha);
    }
}

double SdlDraw::textWidth(const FontInfo* font, const std::string& s) { return texts.width(font, s); }

// ---- shapes

void SdlDraw::drawGeometry(std::vector<SDL_Vertex> vertices, const std::vector<int>& indices,
                           SDL_Texture* texture) {
    if (vertices.empty()) return;
    // SDL's software renderer cuts triangle corners down to whole pixels;
    // rounding them first keeps shapes centred where they belong.
    if (software)
        for (SDL_Vertex& v : vertices) {
            // A corner at 10.7 goes to 11, where the cut alone would give 10. Using floor keeps
            // the rounding the same on both sides of zero.
            v.position.x = std::floor(v.position.x + 0.5f);
            v.position.y = std::floor(v.position.y + 0.5f);
        }
    // This mode applies to shapes without a texture; with one, SDL takes the blend mode set on the
    // texture.
    SDL_SetRenderDrawBlendMode(renderer, sdlBlend());
    // Without indices SDL takes the vertices in order, three to a triangle, which is how
    // triangles() passes them.
    SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void SdlDraw::fillQuad(Point a, Point b, Point c, Point d, SDL_Color color) {
    // An upright box is filled as a rectangle: exact, faster, and SDL's
    // software renderer keeps the blend mode only on this path.
    const bool upright = (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) ||
                         (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y);
    // The two tests cover a box whose first edge is horizontal or vertical, so quarter turns and
    // mirrored boxes also pass. The comparison is exact; a box slightly off goes to the triangles
    // below.
    if (upright) {
        // Points a and c are opposite corners, so their smaller and larger coordinates give the
        // box whichever way round it came.
        const double l = std::min(a.x, c.x), t = std::min(a.y, c.y);
        const SDL_FRect box{float(l), float(t), float(std::max(a.x, c.x) - l), float(std::max(a.y, c.y) - t)};
        if (box.w <= 0 || box.h <= 0) return;
        SDL_SetRenderDrawBlendMode(renderer, sdlBlend());
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &box);
        return;
    }
    drawGeometry({makeVertex(a, color), makeVertex(b, color), makeVertex(c, color), makeVertex(d, color)},
                 {0, 1, 2, 0, 2, 3});
}

void SdlDraw::fillPolygon(const std::vector<Point>& points, SDL_Color color) {
    if (points.size() < 3) return;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Point& p : points) vertices.push_back(makeVertex(p, color));
    // The triangles fan out from point 0: five points give 0 1 2, 0 2 3 and 0 3 4. This fills the
    // right area for convex outlines, such as the circle's rim.
    for (int i = 1; i + 1 < int(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    drawGeometry(std::move(vertices), indices);
}

void SdlDraw::line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) {
    settleClear();
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double half = std::max(width, 0.0) / 2;
    if (half <= 0) return;
    // Along the line and across it, half the width each way.
    const double ux = len > 0 ? (x2 - x1) / len : 1, uy = len > 0 ? (y2 - y1) / len : 0;
    const double nx = -uy * half, ny = ux * half;
    if (len == 0) x1 -= half, x2 += half;
    const auto& t = transform;
    fillQuad(t.apply(x1 + nx, y1 + ny), t.apply(x2 + nx, y2 + ny), t.apply(x2 - nx, y2 - ny),
             t.apply(x1 - nx, y1 - ny), vertexColor(c, alpha));
}

void SdlDraw::rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) {
    settleClear();
    const double l = std::min(x1, x2), r = std::max(x1, x2);
    const double t = std::min(y1, y2), b = std::max(y1, y2);
    const SDL_Color color = vertexColor(c, alpha);
    auto box = [&](double bl, double bt, double br, double bb) {
        if (br <= bl || bb <= bt) return;
        fillQuad(transform.apply(bl, bt), transform.apply(br, bt), transform.apply(br, bb),
                 transform.apply(bl, bb), color);
    };
    if (!outline) {
        box(l, t, r, b);
        return;
    }
    // Four one-pixel edges inside the rectangle, not overlapping, so a
    // see-through outline has even corners.
    const double e = std::min({1.0, r - l, b - t});
    box(l, t, r, t + e);
    box(l, b - e, r, b);
    box(l, t + e, l + e, b - e);
    box(r - e, t + e, r, b - e);
}

// Uses the radius as it appears on screen, so a magnified circle gets more corners. At scale 1,
// radius 5 gives the minimum of 12, 40.2 gives 41 and 300 stops at 96; radius 20 at scale 2 gives
// 40.
int SdlDraw::circleSegments(double r) const {
    const double onScreen = r * std::max(std::abs(transform.scaleX), std::abs(transform.scaleY));
    return std::clamp(int(std::ceil(onScreen)), 12, 96);
}

void SdlDraw::circle(double x, double y, double r, Color c, double alpha, bool outline) {
    settleClear();
    if (r <= 0) return;
    const int n = circleSegments(r);
    const SDL_Color color = vertexColor(c, alpha);
    auto at = [&](int i, double radius) {
        const double a = 2 * M_PI * i / n;
        return transform.apply(x + radius * std::cos(a), y + radius * std::sin(a));
    };
    if (!outline) {
        std::vector<Point> rim;
        for (int i = 0; i < n; ++i) rim.push_back(at(i, r));
        fillPolygon(rim, color);
        return;
    }
    // A ring one pixel wide on the circle's edge.
    const double outer = r + 0.5, inner = std::max(0.0, r - 0.5);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < n; ++i) {
        vertices.push_back(makeVertex(at(i, outer), color));
        vertices.push_back(makeVertex(at(i, inner), color));
        const int o0 = 2 * i, i0 = o0 + 1, o1 = (2 * i + 2) % (2 * n), i1 = o1 + 1;
        indices.insert(indices.end(), {o0, o1, i1, o0, i1, i0});
    }
    drawGeometry(std::move(vertices), indices);
}

void SdlDraw::circleGradient(double x, double y, double r, Color centre, Color rim, double alpha) {
    settleClear();
    if (r <= 0) return;
    // Into a target, a gradient to black is a copy of a ready one, tinted:
    // the software renderer shades triangles pixel by pixel, many times slower.
    constexpr double kLargestReady = 1024;
    if (currentTarget != -1 && rim == kBlack && (blend == Blend::Normal || blend == Blend::Additive) &&
        r <= kLargestReady) {
        const long quarters = std::lround(r * 4);
        if (SDL_Texture* ready = quarters > 0 ? gradientTexture(quarters) : nullptr) {
            int side = 0;
            SDL_QueryTexture(ready, nullptr, nullptr, &side, nullptr);
            const SDL_FRect dst{float(x - side / 2.0), float(y - side / 2.0), float(side), float(side)};
            SDL_SetTextureBlendMode(ready, sdlBlend());
            SDL_SetTextureColorMod(ready, centre.r, centre.g, centre.b);
            SDL_SetTextureAlphaMod(ready, toByte(alpha));
            SDL_RenderCopyF(renderer, ready, nullptr, &dst);
            return;
        }
    }
    const int n = circleSegments(r);
    std::vector<SDL_Vertex> vertices{makeVertex(transform.apply(x, y), vertexColor(centre, alpha))};
    std::vector<int> indices;
    const SDL_Color rimColor = vertexColor(rim, alpha);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        vertices.push_back(makeVertex(transform.apply(x + r * std::cos(a), y + r * std::sin(a)), rimColor));
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    drawGeometry(std::move(vertices), indices);
}

SDL_Texture* SdlDraw::gradientTexture(long quarters) {
    auto found = gradients.find(quarters);
    if (found != gradients.end()) return found->second;
    constexpr size_t kMostReady = 64;
    if (gradients.size() >= kMostReady) freeGradients();
    const double r = quarters / 4.0;
    const int side = 2 * (int(std::ceil(r)) + 1);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int py = 0; py < side; ++py) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + py * s->pitch);
        for (int px = 0; px < side; ++px) {
            const double d = std::hypot(px + 0.5 - side / 2.0, py + 0.5 - side / 2.0);
            const auto v = Uint8(d < r ? std::lround(255 * (1 - d / r)) : 0);
            row[px] = d < r ? SDL_MapRGBA(s->format, v, v, v, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 0);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) gradients[quarters] = t;
    return t;
}

void SdlDraw::freeGradients() {
    for (auto& [key, t] : gradients) SDL_DestroyTexture(t);
    gradients.clear();
}

void SdlDraw::triangles(const std::vector<Vertex>& input) {
    settleClear();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(input.size());
    const size_t whole = input.size() / 3 * 3;  // a partial triangle is left out
    for (size_t i = 0; i < whole; ++i) {
        const Vertex& v = input[i];
        vertices.push_back(makeVertex(transform.apply(v.x, v.y), vertexColor(v.color, v.alpha)));
    }
    drawGeometry(std::move(vertices), {});
}

// Holds for the pictures, text and shapes that follow, across changes of target, until
// beginFrame() sets it back to Normal.
void SdlDraw::setBlend(Blend mode) { blend = mode; }

// ---- render targets

int SdlDraw::createTarget(int width, int height) {
    if (width <= 0 || height <= 0) return -1;
    SDL_Texture* texture = newTarget(renderer, width, height);
    if (!texture) {
        sdlDiagnostic("draw: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                      " render target: " + SDL_GetError());
        return -1;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A new texture holds whatever memory it got; start see-through.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // Clearing needs the new texture as the target, so the old one is put back afterwards and a
    // target can be created in the middle of a frame without diverting the drawing.
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    // Numbers keep counting up and are not reused, even after targetsLost(), so an old number
    // cannot come to mean a newer target.
    const int id = nextTarget++;
    targets[id] = Target{texture, width, height};
    return id;
}

bool SdlDraw::targetExists(int target) const {
    auto found = targets.find(target);
    return found != targets.end() && found->second.texture;
}

void SdlDraw::freeTarget(int target) {
    auto found = targets.find(target);
    if (found == targets.end()) return;
    // Drawing must move to the screen while the entry still exists; otherwise the renderer and
    // currentTarget would refer to a destroyed texture.
    if (currentTarget == target) setTarget(-1);
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    targets.erase(found);
}

void SdlDraw::setTarget(int target) {
    settleClear();
    if (target != -1 && !targetExists(target)) {
        reportOnce("target " + std::to_string(target), "draw: render target " + std::to_string(target) +
                                                           " does not exist; drawing on the screen");
        target = -1;
    }
    currentTarget = target;
    SDL_SetRenderTarget(renderer, target == -1 ? screenTexture() : targets[target].texture);
    applyTransform();
}

void SdlDraw::clearTarget(Color c, double alpha) {
    settleClear();
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, toByte(alpha));
    SDL_RenderClear(renderer);
}

void SdlDraw::drawTarget(int target, double x, double y, double xscale, double yscale, Color tint,
                         double alpha) {
    settleClear();
    if (!targetExists(target) || target == currentTarget) return;
    const Target& t = targets[target];
    drawImageRect(t.texture, SDL_Rect{0, 0, t.width, t.height}, x, y, 0, 0, xscale, yscale, 0, tint, alpha);
}

void SdlDraw::drawTargetPart(int target, int left, int top, int width, int height, double x, double y,
                             Color tint, double alpha) {
    settleClear();
    if (!targetExists(target) || target == currentTarget) return;
    const Target& t = targets[target];
    const int l = std::clamp(left, 0, t.width), tp = std::clamp(top, 0, t.height);
    const int r = std::clamp(left + width, l, t.width), b = std::clamp(top + height, tp, t.height);
    drawImageRect(t.texture, SDL_Rect{l, tp, r - l, b - tp}, x + (l - left), y + (tp - top), 0, 0, 1, 1, 0,
                  tint, alpha);
}

void SdlDraw::targetsLost() {
    for (auto& [id, t] : targets)
        if (t.texture) SDL_DestroyTexture(t.texture);
    targets.clear();
    if (canvas) SDL_DestroyTexture(canvas);
    canvas = nullptr;
    if (upright) SDL_DestroyTexture(upright);
    upright = nullptr;
    turning = false;
    if (inFrame && ensureCanvas()) SDL_SetRenderTarget(renderer, canvas);
    currentTarget = -1;
    applyTransform();
}

void SdlDraw::deviceLost() {
    // Workers may be scaling pictures about to be freed.
    while (!decodings.empty()) finishDecoding(*decodings.front());
    targetsLost();
    freeGradients();
    for (auto& [key, im] : images) freeImage(im);
    images.clear();
    texts.dropTextures();
}

// ---- reading the frame

bool SdlDraw::readFrame(FramePixels& out) {
    settleClear();
    if (useCanvas && !canvas) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, canvas);
    out.width = screenW;
    out.height = screenH;
    out.rgba.assign(size_t(screenW) * screenH * 4, 0);
    const bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), screenW * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    return ok;
}

// During a frame, true means that the request was taken, not that the file was saved; a later
// request in the same frame replaces the path. Between frames the picture is saved at once,
// provided a frame has been finished.
bool SdlDraw::screenshot(const std::string& pngPath) {
    if (inFrame) {
        // Asked for while drawing: save this frame once it is finished.
        pendingScreenshot = pngPath;
        return true;
    }
    FramePixels frame;
    if (framesFinished == 0 || !readFrame(frame)) return false;
    // Blending may leave alpha below 255 in the frame. Setting every fourth byte, from index 3,
    // keeps the saved picture from being see-through.
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    // The surface borrows the buffer of frame without copying it, so frame must live until the
    // surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                        frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, pngPath.c_str()) == 0;
    if (!ok) sdlDiagnostic("draw: cannot save the screen to " + pngPath + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

namespace {

// Writes opaque RGBA pixels as a PNG; "" or why not.
std::string writePng(FramePixels& frame, const std::string& pngPath) {
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                        frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, pngPath.c_str()) == 0;
    std::string why = ok ? "" : std::string(SDL_GetError());
    if (!ok && why.empty()) why = "the picture could not be written";
    if (s) SDL_FreeSurface(s);
    return why;
}

}  // namespace

DrawBackend::PicturePoll SdlDraw::screenshotLater(const std::string& pngPath) {
    auto frame = std::make_shared<FramePixels>();
    if (inFrame || framesFinished == 0 || !readFrame(*frame)) return DrawBackend::screenshotLater(pngPath);
    // Encoding a 1280 x 720 PNG takes about three frames: it is done beside
    // the game, and its diagnostic is given on the game's thread.
    auto writing = std::make_shared<std::future<std::string>>(
        std::async(std::launch::async, [frame, pngPath] { return writePng(*frame, pngPath); }));
    auto answer = std::make_shared<std::optional<bool>>();
    return [writing, answer, pngPath]() -> std::optional<bool> {
        if (!*answer && writing->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            const std::string why = writing->get();
            if (!why.empty()) sdlDiagnostic("draw: cannot save the screen to " + pngPath + ": " + why);
            *answer = why.empty();
        }
        return *answer;
    };
}

int SdlDraw::copyFrameToTarget() {
    settleClear();
    if (!canvas) return -1;
    const int id = createTarget(screenW, screenH);
    if (id < 0) return -1;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, targets[id].texture);
    SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, previous);
    return id;
}

}  // namespace bh
