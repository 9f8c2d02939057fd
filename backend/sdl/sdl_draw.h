// Drawing on an SDL_Renderer: the same code draws into a window (through a
// screen-sized canvas texture that is then letterboxed) and into an
// off-screen surface with SDL's software renderer.
#pragma once

#include <SDL.h>

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdl/sdl_text.h"
#include "backend/sdl/sdl_transform.h"
#include "engine/backend.h"

namespace bh {

// The pixels of a finished frame, 4 bytes a pixel in R, G, B, A order.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Color at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

class SdlDraw : public DrawBackend {
public:
    static constexpr int kAlphaLevels = 32;

    // `useCanvas`: draw frames into a texture of screenW x screenH that
    // present() then scales into the window. Without it, frames are drawn
    // straight into the renderer's output (an off-screen surface).
    SdlDraw(SDL_Renderer* renderer, int screenW, int screenH, bool useCanvas);
    ~SdlDraw() override;
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    void beginFrame(Color clear) override;
    void setSpace(const DrawSpace& space) override;
    void endFrame() override;

    void sprite(const SpriteInfo& img, int frame, double x, double y, double xscale, double yscale,
                double angle, Color blend, double alpha) override;
    void spritePart(const SpriteInfo& img, int frame, int left, int top, int width, int height, double x,
                    double y, double xscale, double yscale, Color blend, double alpha) override;
    void text(const FontInfo* font, const std::string& text, double x, double y, HAlign h, VAlign v,
              Color color, double alpha, double xscale, double yscale, double angle) override;
    void line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) override;
    void rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) override;
    void circle(double x, double y, double r, Color c, double alpha, bool outline) override;
    void circleGradient(double x, double y, double r, Color centre, Color rim, double alpha) override;
    void triangles(const std::vector<Vertex>& vertices) override;
    void setBlend(Blend mode) override;

    int createTarget(int width, int height) override;
    bool targetExists(int target) const override;
    void freeTarget(int target) override;
    void setTarget(int target) override;
    int drawingTarget() const override { return currentTarget; }
    void clearTarget(Color c, double alpha) override;
    void drawTargetPart(int target, int left, int top, int width, int height, double x, double y, Color blend,
                        double alpha) override;
    void drawTarget(int target, double x, double y, double xscale, double yscale, Color blend,
                    double alpha) override;

    void prepareImages(const std::vector<const SpriteInfo*>& images, const DrawSpace& view,
                       bool needed) override;
    void backgrounds(const std::vector<LayerCopy>& layers) override;

    bool screenshot(const std::string& pngPath) override;
    // Reads the frame now and writes the PNG on a thread of its own.
    PicturePoll screenshotLater(const std::string& pngPath) override;
    bool loadRuntimeImage(const SpriteInfo& img, std::string& why) override;
    void freeRuntimeImage(const SpriteInfo& img) override;
    double textWidth(const FontInfo* font, const std::string& text) override;

    // ---- platform side
    // The renderer dropped its render targets (SDL_RENDER_TARGETS_RESET).
    void targetsLost();
    // The renderer lost every texture (SDL_RENDER_DEVICE_RESET).
    void deviceLost();
    // For tests: behave as if the platform had dropped the render targets.
    void simulateTargetsLost() { targetsLost(); }
    // Shows the finished frame letterboxed in the window (canvas mode only).
    void present();
    // The pixels of the last finished frame (or of the frame being drawn).
    bool readFrame(FramePixels& out);
    // A copy of the last finished frame as a render target (-1 on failure).
    int copyFrameToTarget();
    // Limits drawing to a rectangle of screen pixels (null: everywhere).
    void clip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer, rect); }
    int screenWidth() const { return screenW; }
    int screenHeight() const { return screenH; }
    size_t cachedTextLines() const { return texts.cachedLines(); }
    // Draws every picture as one copy, without the software renderer's
    // shortcuts for big see-through pictures (tests compare the two).
    void setPlainCopies(bool on) { plainCopies = on; }
    // For tests: whether a PNG is decoded and in a texture, and how many
    // scaled copies of it are kept.
    bool hasPicture(const std::string& png) const { return images.count(png) && images.at(png).texture; }
    size_t scaledCopiesOf(const std::string& png) const {
        return images.count(png) ? images.at(png).scaled.size() : 0;
    }
    // Turns every picture of a turned view one by one instead of turning the
    // finished picture once (tests compare the two).
    void setTurnEachPicture(bool on) { turnEachPicture = on; }

private:
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // Rows of a picture part that are all see-through, all solid, or mixed.
    struct RowBand {
        enum Ink : uint8_t { None, Solid, Mixed } ink;
        int top, height;
    };
    // A part of a picture scaled once, as the renderer scales it for a copy
    // that reaches past the target's edge, kept for a view drawn at a scale
    // (software only).
    struct Scaled {
        uint64_t part = 0;  // the rectangle of the picture
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::vector<RowBand> bands;
    };
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool checker = false;
        bool opaque = false;                                       // every pixel fully covers
        bool uniform = false;  // a small picture of one solid colour (software only)
        Color colour{};
        SDL_Surface* pixels = nullptr;                             // software renderer: to make variants
        std::map<int, SDL_Texture*> variants;                      // mirrored and faded copies
        std::unordered_map<uint64_t, bool> opaqueParts;            // frames of a strip, by rectangle
        std::string loadError;                                     // why there is no texture
        std::unordered_map<uint64_t, std::vector<RowBand>> bands;  // of big parts, by rectangle
        std::vector<Scaled> scaled;                                // the latest last
        Scaled scaleAsked;  // the last scaled copy asked for and not kept (no texture)
    };
    Image& image(const SpriteInfo& img);
    // A picture from its decoded pixels (ARGB; null: it could not be read).
    // `ready`: its texture, filled already (null: made here).
    Image makeImage(SDL_Surface* argb, bool opaque, const std::string& error, SDL_Texture* ready = nullptr);
    // Pictures decoded together on worker threads, taken into `images` once
    // done.
    struct Decoding {
        struct Item {
            std::string path;
            int frameW = 0, frameH = 0;    // of the first frame
            int scaledW = 0, scaledH = 0;  // that frame as the view scales it (0: not scaled)
            SDL_Surface* pixels = nullptr;
            bool borrowed = false;  // the pixels of a picture decoded before: only scaled here
            bool opaque = false;
            std::string error;
            SDL_Surface* scaled = nullptr;
            std::vector<RowBand> scaledBands;
            // Taken in on the drawing thread, a few rows a frame.
            SDL_Texture* texture = nullptr;
            SDL_Texture* scaledTexture = nullptr;
            int rowsIn = 0, scaledRowsIn = 0;
            bool done = false;
        };
        std::vector<Item> items;
        std::vector<std::future<void>> workers;
    };
    // The first frame of a picture as a view scales it, when the view takes
    // the band copies with it: its scaled size, or false.
    bool scaledSizeFor(const SpriteInfo& img, const ScreenTransform& view, int& width, int& height) const;
    void startDecoding(std::vector<Decoding::Item> items);
    void finishDecoding(Decoding& batch);
    // Moves a decoded picture (and its scaled copy) into textures as far as
    // `budget` bytes of copying go; true once it is in.
    bool takeIn(Decoding::Item& item, size_t& budget);
    // Takes in what the workers have finished, a little each frame.
    void takeInDecoded();
    void finishDecodingOf(const std::string& path);
    void reportShortStrip(const SpriteInfo& img, int pngWidth, int pngHeight);
    Image makeChecker(int width, int height);
    void freeImage(Image& im);
    // A mirrored and/or faded copy of a picture, for the software renderer,
    // whose own mirroring and fading are many times slower than a copy.
    SDL_Texture* variant(Image& im, bool flipX, bool flipY, int alphaLevel);
    // Whether a part of a picture has no see-through pixels (software only).
    bool partOpaque(Image& im, const SDL_Rect& part);
    const std::vector<RowBand>& rowBands(Image& im, const SDL_Rect& part);
    // The part scaled to width x height, kept once asked for twice in a row
    // (a view that keeps its scale); null when not (yet) kept.
    const Scaled* scaledPart(Image& im, const SDL_Rect& part, int width, int height);
    void keepScaled(Image& im, Scaled kept);
    // The band copies of a picture (or of its scaled copy) at whole pixels.
    void copyBands(SDL_Texture* texture, const std::vector<RowBand>& bands, const SDL_Rect& src, float left,
                   float top);
    // A big picture placed for band copies: the texture (the picture's own
    // or a scaled copy), its bands, the part and where its corner lands.
    struct BandCopy {
        SDL_Texture* texture = nullptr;
        const std::vector<RowBand>* bands = nullptr;
        SDL_Rect src{};
        float left = 0, top = 0;
    };
    // Where a picture drawn upright, untinted and unscaled in the view
    // lands for band copies; false when it is not drawn so (too small, a
    // turned view, a blend...). `opaqueToo`: also a picture without
    // see-through pixels, which one plain copy draws as fast.
    bool placeInBands(Image& im, const SDL_Rect& src, double x, double y, double pivotX, double pivotY,
                      bool opaqueToo, BandCopy& out);
    void targetSize(int& width, int& height) const;
    // A big see-through picture drawn 1:1, upright and untinted, band by
    // band; false when it is not such a picture.
    bool drawInBands(Image& im, const SDL_Rect& src, double x, double y, double pivotX, double pivotY,
                     double sx, double sy, double angle, Color tint, double alpha);
    // A picture of one colour faded and stretched: blended as a rectangle of
    // that colour; false when it is not such a drawing.
    bool fadeAsRectangle(const Image& im, const SDL_Rect& src, double x, double y, double pivotX, double pivotY,
                         double sx, double sy, double angle, Color tint, double alpha);
    void drawImage(Image& im, SDL_Rect src, double x, double y, double pivotX, double pivotY, double sx,
                   double sy, double angle, Color tint, double alpha);
    void reportOnce(const std::string& key, const std::string& message);
    // A view turned by a little more or less than upright (or upside down):
    // the world is drawn without that little turn into the upright picture,
    // which is turned once when the world is done.
    void beginTurn(double turn);
    // The frame's clear, made before the first drawing that needs it.
    void settleClear();
    bool clearPending = false;
    void finishTurn();
    void shearOnto(SDL_Texture* from, SDL_Texture* to);
    SDL_Texture* screenTexture() const { return turning ? upright : canvas; }
    bool ensureCanvas();
    void applyTransform();
    SDL_BlendMode sdlBlend() const;
    SDL_Color vertexColor(Color c, double alpha) const;
    // A textured quad: `src` of `texture`, its corner at local (0,0) placed at
    // `anchor` after scaling by (sx, sy) about the pivot and turning by angle.
    void drawImageRect(SDL_Texture* texture, const SDL_Rect& src, double anchorX, double anchorY,
                       double pivotX, double pivotY, double sx, double sy, double angle, Color blend,
                       double alpha, bool opaque = false);
    void fillPolygon(const std::vector<Point>& points, SDL_Color color);
    void fillQuad(Point a, Point b, Point c, Point d, SDL_Color color);
    void drawGeometry(std::vector<SDL_Vertex> vertices, const std::vector<int>& indices,
                      SDL_Texture* texture = nullptr);
    int circleSegments(double r) const;

    SDL_Renderer* renderer;
    int screenW, screenH;
    bool useCanvas;
    bool software = false;
    bool plainCopies = false;
    bool turnEachPicture = false;
    Color clearColor;
    // The turned view: the upright picture, larger than the screen by the
    // margins the turn brings into sight.
    bool turning = false;
    double turnBy = 0;  // degrees, counterclockwise
    int marginX = 0, marginY = 0;
    SDL_Texture* upright = nullptr;
    int uprightW = 0, uprightH = 0;
    SDL_Texture* canvas = nullptr;
    bool inFrame = false;
    long long framesFinished = 0;
    std::string pendingScreenshot;

    DrawSpace space;
    int currentTarget = -1;
    ScreenTransform transform;
    Blend blend = Blend::Normal;

    std::map<int, Target> targets;
    // Round gradients drawn into targets (lights), white to black and
    // see-through outside, by radius in quarter pixels; tinted when drawn.
    std::map<long, SDL_Texture*> gradients;
    SDL_Texture* gradientTexture(long quarters);
    void freeGradients();
    int nextTarget = 1;
    std::map<std::string, Image> images;  // by PNG path, or "checker WxH"
    std::vector<std::unique_ptr<Decoding>> decodings;
    std::unordered_map<std::string, Decoding*> decodingOf;  // by PNG path, until taken in
    std::set<std::string> reported;
    TextCache texts;
};

}  // namespace bh
