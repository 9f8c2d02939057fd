/*
 * Turns the drawing calls of handlers into backend calls, adding the current font, colour, opacity
 * and alignment where the call does not carry them. Sprites are the exception: their blend and
 * opacity come from the arguments, or from the entity when it draws itself. The state lasts until
 * it is changed or reset, so handlers set it before they draw.
 */
#include "engine/draw.h"

#include <cmath>

#include "engine/entity.h"
#include "engine/game.h"

namespace bh {

void Draw::sprite(SpriteId s, double fr, double x, double y, double xscale, double yscale, double angle,
                  Color blend, double a) {
    if (s == kNoSprite) return;
    const SpriteInfo& info = game.assets.info(s);
    // At least one frame, so the remainder below never divides by zero.
    int frames = std::max(1, info.frames);
    // Wraps the index both ways. With 4 frames, 5.7 gives 1, and -1 gives a remainder of -1, which
    // becomes 3.
    int f = ((int)std::floor(fr) % frames + frames) % frames;
    out->sprite(info, f, x, y, xscale, yscale, angle, blend, a);
}

void Draw::sprite(const std::string& name, double fr, double x, double y, double xscale, double yscale,
                  double angle, Color blend, double a) {
    sprite(game.assets.sprite(name), fr, x, y, xscale, yscale, angle, blend, a);
}

void Draw::self(const Entity& e) {
    if (e.sprite == kNoSprite) return;
    sprite(e.sprite, e.frame, e.x, e.y, e.imageXscale, e.imageYscale, e.imageAngle, e.imageBlend,
           e.imageAlpha);
}

void Draw::text(double x, double y, const std::string& s) { textTransformed(x, y, s, 1, 1, 0); }

void Draw::textTransformed(double x, double y, const std::string& s, double xscale, double yscale,
                           double angle) {
    // The phase flag is stored with the text because world and overlay coordinates are different
    // spaces.
    if (record) texts.push_back({s, x, y, overlay});
    // The font is looked up by name at each draw, so the state holds only the name.
    out->text(game.assets.font(font), s, x, y, halign, valign, color, alpha, xscale, yscale, angle);
}

void Draw::line(double x1, double y1, double x2, double y2, double width) {
    out->line(x1, y1, x2, y2, width, color, alpha);
}

void Draw::rect(double x1, double y1, double x2, double y2, bool outline) {
    out->rect(x1, y1, x2, y2, color, alpha, outline);
}

void Draw::circle(double x, double y, double r, bool outline) { out->circle(x, y, r, color, alpha, outline); }

void Draw::circleGradient(double x, double y, double r, Color centre, Color rim) {
    out->circleGradient(x, y, r, centre, rim, alpha);
}

void Draw::setOverlaySize(double w, double h) {
    // The size is kept in the current room and not in the drawing state, so resetState leaves it
    // alone.
    game.room().overlayW = w;
    game.room().overlayH = h;
}

}  // namespace bh
