// The headless backend: draws nothing (records what was asked, when asked
// to), keeps sounds "playing" for their length, answers dialogs without
// blocking.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace bh {

// One drawing command as the engine gave it to the backend. Fields a kind
// of command does not have keep their defaults.
struct DrawCommand {
    enum class Kind {
        Sprite,
        SpritePart,
        Text,
        Line,
        Rect,
        Circle,
        CircleGradient,
        Triangles,
        Target,
        Clear
    };
    Kind kind = Kind::Sprite;
    bool world = true;  // drawn in the world's view; false: in the overlay (screen space)
    int into = -1;      // the render target drawn into (its own pixels); -1: the screen
    Blend blend = Blend::Normal;
    int view = 0;       // world drawing: which of the room's views it was drawn through
    std::string image;  // sprites and tiles: the image's name
    int frame = 0;      // sprites and tiles
    // Sprites, tiles, texts and targets: where; lines and rectangles: the
    // first end or corner; circles: the centre.
    double x = 0, y = 0;
    double x2 = 0, y2 = 0;  // lines and rectangles: the other end or corner
    double size = 0;        // lines: the width; circles: the radius
    double xscale = 1, yscale = 1, angle = 0;
    std::string text, font;  // texts; an unknown font has no name
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    // Sprites, tiles and targets: the blend; texts, lines, rectangles,
    // circles and clears: the colour; gradients: the centre's colour.
    Color color;
    Color rim;  // gradients
    double alpha = 1;
    bool outline = false;                          // rectangles and circles
    int left = 0, top = 0, width = 0, height = 0;  // tiles and target parts: the part drawn
    int target = 0;                                // targets: which
    std::vector<Vertex> vertices;                  // triangles
};

class RecordingDraw : public DrawBackend {
public:
    void beginFrame(Color) override { commands.clear(); }
    bool keepsNothing() const override { return !recording; }
    void setSpace(const DrawSpace& s) override { space = s; }
    void endFrame() override {}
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
    void setBlend(Blend b) override { blend = b; }
    int createTarget(int width, int height) override;
    bool targetExists(int t) const override { return targets.count(t) && targets.at(t).alive; }
    void freeTarget(int t) override {
        targets.erase(t);
        if (current == t) current = -1;
    }
    void setTarget(int t) override { current = targetExists(t) ? t : -1; }
    void clearTarget(Color c, double alpha) override;
    void drawTarget(int target, double x, double y, double xscale, double yscale, Color blend,
                    double alpha) override;
    void drawTargetPart(int target, int left, int top, int width, int height, double x, double y, Color blend,
                        double alpha) override;
    bool screenshot(const std::string&) override { return false; }
    // Widths come from `measureText` when the platform hands one over (the
    // desktop backend measures with the real fonts); 0 without it.
    double textWidth(const FontInfo* font, const std::string& text) override {
        return measureText ? measureText(font, text) : 0;
    }
    std::function<double(const FontInfo*, const std::string&)> measureText;
    // The size each render target was made with, by its id.
    // Tests: the platform drops every render target.
    void loseTargets() {
        for (auto& t : targets) t.second.alive = false;
        current = -1;
    }
    // Targets made and not freed (lost ones too: their owner still holds them).
    int targetCount() const { return int(targets.size()); }
    // The size a target was made with; 0 x 0 for none.
    int targetWidth(int t) const { return targets.count(t) ? targets.at(t).width : 0; }
    int targetHeight(int t) const { return targets.count(t) ? targets.at(t).height : 0; }
    int drawingTarget() const override { return current; }

    // The commands of one kind kept so far, in the order drawn.
    std::vector<DrawCommand> drawn(DrawCommand::Kind kind) const;
    std::vector<DrawCommand> sprites() const { return drawn(DrawCommand::Kind::Sprite); }
    std::vector<DrawCommand> texts() const { return drawn(DrawCommand::Kind::Text); }
    std::vector<DrawCommand> lines() const { return drawn(DrawCommand::Kind::Line); }
    std::vector<DrawCommand> circles() const { return drawn(DrawCommand::Kind::Circle); }
    // The first sprite of the image `name` kept, or null.
    const DrawCommand* firstSprite(const std::string& name) const;

    DrawSpace space;
    Blend blend = Blend::Normal;
    // Off unless a test turns it on: the headless runner and the benchmarks
    // keep nothing of what they draw.
    bool recording = false;
    // While recording: the commands since the frame began (or since a test
    // cleared them).
    std::vector<DrawCommand> commands;

private:
    // Adds `c` to `commands`, in the space drawn in now.
    void keep(DrawCommand c);

    struct Target {
        bool alive = true;
        int width = 0, height = 0;
    };
    std::map<int, Target> targets;
    int nextTarget = 1;
    int current = -1;
};

class HeadlessAudio : public AudioBackend {
public:
    int play(const SoundInfo& sound, int priority, bool loop) override;
    void stop(const std::string& name) override { playing.erase(name); }
    void stopAll() override { playing.clear(); }
    void pauseAll() override { paused = true; }
    void resumeAll() override { paused = false; }
    bool isPlaying(const std::string& name) const override { return playing.count(name) > 0; }
    void advance(double seconds) override;
    void setVolumes(double music, double effects) override {
        musicVolume = music;
        effectsVolume = effects;
    }
    // The loudness each sound was last started at (music: the music's
    // loudness then; other sounds: the effects').
    double startedAtVolume(const std::string& name) const {
        auto it = startVolumes.find(name);
        return it == startVolumes.end() ? -1 : it->second;
    }
    double musicVolume = 1, effectsVolume = 1;

private:
    std::map<std::string, double> startVolumes;
    struct Voice {
        double left;  // seconds; negative: loops for ever
    };
    std::map<std::string, Voice> playing;
    bool paused = false;
};

class HeadlessSystem : public SystemBackend {
public:
    void messageBox(const std::string& text) override;
    std::string textPrompt(const std::string& caption, const std::string& def) override;
    void openUrl(const std::string& url) override;
    std::string clipboard() override { return clip; }
    void setClipboard(const std::string& text) override { clip = text; }
    bool networkConnected() override { return network; }
    void vibrate(int pad, double left, double right) override {
        lastVibration[pad] = left > right ? left : right;
    }
    void setFullScreen(bool on) override { fullScreenRequests.push_back(on); }
    void setWindowScale(int scale) override { windowScale = scale; }
    int largestWindowScale() override { return displayScale; }
    void setVsync(bool on) override { vsync = on; }
    int windowScale = 1, displayScale = 1;  // the display a test pretends
    bool vsync = true;

    std::deque<std::string> answers;    // queued answers to text prompts
    std::vector<std::string> messages;  // message boxes shown
    std::vector<std::string> openedUrls;
    std::map<int, double> lastVibration;
    std::vector<bool> fullScreenRequests;  // every switch asked for, in order
    bool network = true;

private:
    std::string clip;
};

}  // namespace bh
