// What draw handlers use: the drawing interface with the usual drawing state
// (font, colour, opacity, alignment). Texts drawn are kept for the trace.
#pragma once

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/backend.h"
#include "engine/types.h"

namespace bh {

class Entity;
class Game;

struct DrawnText {
    std::string text;
    double x, y;
    bool overlay;
};

class Draw {
public:
    Draw(Game& game, DrawBackend* backend) : game(game), out(backend) {}

    void setFont(const std::string& name) { font = name; }
    // The font every draw handler starts with; none (the fallback) unless set.
    void setDefaultFont(std::string name) { defaultFont = std::move(name); }
    void setColor(Color c) { color = c; }
    void setAlpha(double a) { alpha = a; }
    void setHalign(HAlign h) { halign = h; }
    void setValign(VAlign v) { valign = v; }
    void setAlign(HAlign h, VAlign v) {
        halign = h;
        valign = v;
    }
    const std::string& currentFont() const { return font; }
    Color currentColor() const { return color; }
    double currentAlpha() const { return alpha; }

    void sprite(SpriteId s, double frame, double x, double y, double xscale = 1, double yscale = 1,
                double angle = 0, Color blend = kWhite, double a = 1);
    void sprite(const std::string& name, double frame, double x, double y, double xscale = 1,
                double yscale = 1, double angle = 0, Color blend = kWhite, double a = 1);
    // The entity's own image as it stands.
    void self(const Entity& e);
    void text(double x, double y, const std::string& s);
    void textTransformed(double x, double y, const std::string& s, double xscale, double yscale,
                         double angle);
    void line(double x1, double y1, double x2, double y2, double width = 1);
    void rect(double x1, double y1, double x2, double y2, bool outline = false);
    void circle(double x, double y, double r, bool outline = false);
    void circleGradient(double x, double y, double r, Color centre, Color rim);
    void triangles(const std::vector<Vertex>& v) { out->triangles(v); }
    void setBlend(Blend b) { out->setBlend(b); }
    DrawBackend& backend() { return *out; }
    // The overlay's coordinate size (the screen size unless changed).
    void setOverlaySize(double w, double h);

    // Engine side.
    void beginFrame(bool keepTexts) {
        texts.clear();
        record = keepTexts;
        resetState();
    }
    void setOverlayPhase(bool on) { overlay = on; }
    const std::vector<DrawnText>& drawnTexts() const { return texts; }
    void resetState() {
        font = defaultFont;
        color = kWhite;
        alpha = 1;
        halign = HAlign::Left;
        valign = VAlign::Top;
    }

private:
    Game& game;
    DrawBackend* out;
    std::string defaultFont;  // every draw handler starts with it
    std::string font;
    Color color = kWhite;
    double alpha = 1;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool overlay = false;
    bool record = false;
    std::vector<DrawnText> texts;
};

}  // namespace bh
