// The headless backend: draws nothing (counts what was asked), keeps sounds
// "playing" for their length, answers dialogs without blocking.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace bh {

class RecordingDraw : public DrawBackend {
public:
    void beginFrame(Color) override { calls = 0; }
    void setSpace(const DrawSpace& s) override { space = s; }
    void endFrame() override {}
    void sprite(const SpriteInfo&, int, double, double, double, double, double, Color, double) override {
        ++calls;
    }
    void spritePart(const SpriteInfo&, int, int, int, int, int, double, double, double, double, Color,
                    double) override {
        ++calls;
    }
    void text(const FontInfo*, const std::string&, double, double, HAlign, VAlign, Color, double, double,
              double, double) override {
        ++calls;
    }
    void line(double, double, double, double, double, Color, double) override { ++calls; }
    void rect(double, double, double, double, Color, double, bool) override { ++calls; }
    void circle(double, double, double, Color, double, bool) override { ++calls; }
    void circleGradient(double, double, double, Color, Color, double) override { ++calls; }
    void triangles(const std::vector<Vertex>&) override { ++calls; }
    void setBlend(Blend b) override { blend = b; }
    int createTarget(int, int) override;
    bool targetExists(int t) const override { return targets.count(t) && targets.at(t); }
    void freeTarget(int t) override { targets.erase(t); }
    void setTarget(int) override {}
    void clearTarget(Color, double) override {}
    void drawTarget(int, double, double, double, double, Color, double) override { ++calls; }
    bool screenshot(const std::string&) override { return false; }
    // Tests: the platform drops every render target.
    void loseTargets() {
        for (auto& t : targets) t.second = false;
    }

    DrawSpace space;
    Blend blend = Blend::Normal;
    int calls = 0;

private:
    std::map<int, bool> targets;
    int nextTarget = 1;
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

private:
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

    std::deque<std::string> answers;     // queued answers to text prompts
    std::vector<std::string> messages;   // message boxes shown
    std::vector<std::string> openedUrls;
    std::map<int, double> lastVibration;
    std::vector<bool> fullScreenRequests;  // every switch asked for, in order
    bool network = true;

private:
    std::string clip;
};

}  // namespace bh
