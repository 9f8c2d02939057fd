// The small interfaces between the engine and a platform. The desktop backend
// implements them on SDL2; the headless backend records what was asked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/os_kind.h"
#include "engine/types.h"

namespace bh {

struct Vertex {
    double x = 0, y = 0;
    Color color;
    double alpha = 1;
};

// Where drawing lands. World drawing goes through view 0; overlay drawing is
// in screen space of overlayWidth x overlayHeight units (the screen size unless
// a room sets another size).
struct DrawSpace {
    bool world = true;
    double viewX = 0, viewY = 0, viewW = kScreenWidth, viewH = kScreenHeight, viewAngle = 0;
    double overlayW = kScreenWidth, overlayH = kScreenHeight;
    // World drawing lands in this part of the screen (screen pixels of the
    // kScreenWidth x kScreenHeight screen), clipped to it; `viewIndex` says
    // which of the room's views it is (0 with one view).
    int portX = 0, portY = 0, portW = kScreenWidth, portH = kScreenHeight;
    int viewIndex = 0;
};

// One copy of a background layer's image: its first frame, upright, 1:1 in
// the view, with its origin at (x, y) in room coordinates.
struct LayerCopy {
    const SpriteInfo* image = nullptr;
    double x = 0, y = 0;
};

class DrawBackend {
public:
    virtual ~DrawBackend() = default;
    virtual void beginFrame(Color clear) = 0;
    virtual void setSpace(const DrawSpace& space) = 0;
    virtual void endFrame() = 0;

    virtual void sprite(const SpriteInfo& img, int frame, double x, double y, double xscale, double yscale,
                        double angle, Color blend, double alpha) = 0;
    // True while nothing drawn is kept or shown (a headless run that records
    // nothing): the engine then leaves out what only it draws, the rooms'
    // background and tile layers. Entities still draw, their drawing may
    // keep state of its own.
    virtual bool keepsNothing() const { return false; }
    // The view's background layers, every copy of each, lowest first. A
    // backend may leave out what a later copy covers; this draws each copy
    // as a sprite.
    virtual void backgrounds(const std::vector<LayerCopy>& layers) {
        for (const LayerCopy& c : layers) sprite(*c.image, 0, c.x, c.y, 1, 1, 0, kWhite, 1);
    }
    // Part of an image frame: (left, top, width, height) in frame pixels,
    // drawn with its top-left at (x, y). Used for tiles.
    virtual void spritePart(const SpriteInfo& img, int frame, int left, int top, int width, int height,
                            double x, double y, double xscale, double yscale, Color blend, double alpha) = 0;
    // "#" breaks the line; "\#" draws a hash sign.
    // `font` is null for an unknown font: draw with a fallback font.
    virtual void text(const FontInfo* font, const std::string& text, double x, double y, HAlign h, VAlign v,
                      Color color, double alpha, double xscale, double yscale, double angle) = 0;
    virtual void line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) = 0;
    virtual void rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) = 0;
    virtual void circle(double x, double y, double r, Color c, double alpha, bool outline) = 0;
    // A filled circle shading from `centre` in the middle to `rim` at its edge.
    virtual void circleGradient(double x, double y, double r, Color centre, Color rim, double alpha) = 0;
    // Every three vertices are one filled triangle.
    virtual void triangles(const std::vector<Vertex>& vertices) = 0;

    virtual void setBlend(Blend mode) = 0;

    // Render targets ("surfaces"). A target may be lost by the platform;
    // targetExists then answers false and the owner creates it again.
    virtual int createTarget(int width, int height) = 0;
    virtual bool targetExists(int target) const = 0;
    virtual void freeTarget(int target) = 0;
    virtual void setTarget(int target) = 0;  // -1: back to the screen
    // The target drawn into now; -1: the screen.
    virtual int drawingTarget() const { return -1; }
    virtual void clearTarget(Color c, double alpha) = 0;
    virtual void drawTarget(int target, double x, double y, double xscale, double yscale, Color blend,
                            double alpha) = 0;
    // Part of a target: (left, top, width, height) of its pixels, unscaled,
    // with the part's top-left at (x, y). A backend that cannot cut parts
    // draws the whole target where the part would sit.
    virtual void drawTargetPart(int target, int left, int top, int width, int height, double x, double y,
                                Color blend, double alpha) {
        drawTarget(target, x - left, y - top, 1, 1, blend, alpha);
    }

    // An image loaded while the game runs (engine/runtime_image.h), its file
    // already checked: the backend makes its picture now, false with why when
    // it cannot. A backend that draws nothing keeps nothing.
    virtual bool loadRuntimeImage(const SpriteInfo& img, std::string& why) { return true; }
    // Drops the picture of such an image; its sprite is no longer drawn.
    virtual void freeRuntimeImage(const SpriteInfo& img) {}

    // The frame being made will be asked for as a picture (screenshot) once
    // drawn: a backend that draws nothing on its own may draw that frame.
    virtual void pictureWanted() {}

    // The images a room shows, known before they are first drawn, and the
    // room's view: a backend may decode them ahead (and scale them for the
    // view), on threads of its own. `needed`: the room is being entered and
    // they are drawn next, so they are made ready before the call returns;
    // otherwise the room comes later (the next room of the order) and the
    // call returns at once.
    virtual void prepareImages(const std::vector<const SpriteInfo*>& images, const DrawSpace& view,
                               bool needed) {}

    // Saves the last finished frame as a PNG. False when not possible.
    virtual bool screenshot(const std::string& pngPath) = 0;
    // The same without holding the frame up: takes the last finished frame
    // now and gives a poll that answers nothing while the file is being
    // written, then whether it was. A backend may write it at once.
    using PicturePoll = std::function<std::optional<bool>()>;
    virtual PicturePoll screenshotLater(const std::string& pngPath) {
        const bool written = screenshot(pngPath);
        return [written]() -> std::optional<bool> { return written; };
    }
    // Width of a text in pixels (0 where fonts are not measured).
    virtual double textWidth(const FontInfo* font, const std::string& text) { return 0; }
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a sound; returns a handle (or -1 when it could not start).
    virtual int play(const SoundInfo& sound, int priority, bool loop) = 0;
    virtual void stop(const std::string& name) = 0;
    virtual void stopAll() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool isPlaying(const std::string& name) const = 0;
    // Loudness of the music and of the other sounds, 0 (silent) to 1 (as
    // recorded, the default). Music already playing changes at once; a
    // sound takes the loudness it is started at.
    virtual void setVolumes(double music, double effects) {}
    // Called once per frame with the frame's length, so a recording backend
    // can let sounds end after their length.
    virtual void advance(double seconds) {}
};

class SystemBackend {
public:
    virtual ~SystemBackend() = default;
    virtual void messageBox(const std::string& text) = 0;
    // Modal: holds the game until answered. Returns the default when cancelled.
    virtual std::string textPrompt(const std::string& caption, const std::string& def) = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual std::string clipboard() = 0;
    virtual void setClipboard(const std::string& text) = 0;
    virtual bool networkConnected() = 0;
    // Pad vibration, strengths 0..1.
    virtual void vibrate(int pad, double left, double right) {}
    virtual void setFullScreen(bool on) {}
    // The window as `scale` times the screen's picture (1280 x 720 for scale
    // 1); ignored in full screen until the window comes back.
    virtual void setWindowScale(int scale) {}
    // The largest whole scale whose window fits the display (at least 1).
    virtual int largestWindowScale() { return 1; }
    // Whether a frame waits for the display's refresh before it is shown.
    virtual void setVsync(bool on) {}
};

}  // namespace bh
