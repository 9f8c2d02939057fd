#include "engine/headless.h"

#include <cstdio>
#include <utility>

#include "engine/diagnostics.h"

namespace bh {

using Kind = DrawCommand::Kind;

void RecordingDraw::keep(DrawCommand c) {
    c.world = space.world;
    c.into = current;
    c.blend = blend;
    c.view = space.world ? space.viewIndex : 0;
    commands.push_back(std::move(c));
}

void RecordingDraw::sprite(const SpriteInfo& img, int frame, double x, double y, double xscale, double yscale,
                           double angle, Color blend, double alpha) {
    if (!recording) return;
    // Designated initializers must follow the order in which DrawCommand declares its fields; a
    // new field has to be slotted in at the same place here.
    keep({.kind = Kind::Sprite,
          .image = img.name,
          .frame = frame,
          .x = x,
          .y = y,
          .xscale = xscale,
          .yscale = yscale,
          .angle = angle,
          .color = blend,
          .alpha = alpha});
}

void RecordingDraw::spritePart(const SpriteInfo& img, int frame, int left, int top, int width, int height,
                               double x, double y, double xscale, double yscale, Color blend, double alpha) {
    if (!recording) return;
    // There is no angle parameter, so angle stays 0. The separate kind keeps these commands out of
    // sprites() and firstSprite(), although `image` is filled the same way.
    keep({.kind = Kind::SpritePart,
          .image = img.name,
          .frame = frame,
          .x = x,
          .y = y,
          .xscale = xscale,
          .yscale = yscale,
          .color = blend,
          .alpha = alpha,
          .left = left,
          .top = top,
          .width = width,
          .height = height});
}

void RecordingDraw::text(const FontInfo* font, const std::string& text, double x, double y, HAlign h,
                         VAlign v, Color color, double alpha, double xscale, double yscale, double angle) {
    if (!recording) return;
    // A null font is allowed and recorded as an empty name. The name is copied, so the command
    // does not depend on the FontInfo afterwards.
    keep({.kind = Kind::Text,
          .x = x,
          .y = y,
          .xscale = xscale,
          .yscale = yscale,
          .angle = angle,
          .text = text,
          .font = font ? font->name : "",
          .halign = h,
          .valign = v,
          .color = color,
          .alpha = alpha});
}

void RecordingDraw::line(double x1, double y1, double x2, double y2, double width, Color color,
                         double alpha) {
    if (!recording) return;
    keep({.kind = Kind::Line,
          .x = x1,
          .y = y1,
          .x2 = x2,
          .y2 = y2,
          .size = width,
          .color = color,
          .alpha = alpha});
}

void RecordingDraw::rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                         bool outline) {
    if (!recording) return;
    keep({.kind = Kind::Rect,
          .x = x1,
          .y = y1,
          .x2 = x2,
          .y2 = y2,
          .color = color,
          .alpha = alpha,
          .outline = outline});
}

void RecordingDraw::circle(double x, double y, double r, Color color, double alpha, bool outline) {
    if (!recording) return;
    keep({.kind = Kind::Circle,
          .x = x,
          .y = y,
          .size = r,
          .color = color,
          .alpha = alpha,
          .outline = outline});
}

void RecordingDraw::circleGradient(double x, double y, double r, Color centre, Color rim, double alpha) {
    if (!recording) return;
    keep({.kind = Kind::CircleGradient,
          .x = x,
          .y = y,
          .size = r,
          .color = centre,
          .rim = rim,
          .alpha = alpha});
}

void RecordingDraw::triangles(const std::vector<Vertex>& vertices) {
    if (!recording) return;
    keep({.kind = Kind::Triangles, .vertices = vertices});
}

void RecordingDraw::drawTarget(int target, double x, double y, double xscale, double yscale, Color blend,
                               double alpha) {
    if (!recording) return;
    // The id is recorded as given, without a look into `targets`, so drawing a lost or freed
    // target still leaves a command.
    keep({.kind = Kind::Target,
          .x = x,
          .y = y,
          .xscale = xscale,
          .yscale = yscale,
          .color = blend,
          .alpha = alpha,
          .target = target});
}

void RecordingDraw::drawTargetPart(int target, int left, int top, int width, int height, double x, double y,
                                   Color blend, double alpha) {
    if (!recording) return;
    keep({.kind = Kind::Target,
          .x = x,
          .y = y,
          .color = blend,
          .alpha = alpha,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .target = target});
}

// Returns copies, which stay valid when the next frame clears `commands`.
std::vector<DrawCommand> RecordingDraw::drawn(DrawCommand::Kind kind) const {
    std::vector<DrawCommand> found;
    for (const DrawCommand& c : commands)
        if (c.kind == kind) found.push_back(c);
    return found;
}

// The pointer leads into `commands` and is good only until the next recorded call or beginFrame().
const DrawCommand* RecordingDraw::firstSprite(const std::string& name) const {
    for (const DrawCommand& c : commands)
        if (c.kind == DrawCommand::Kind::Sprite && c.image == name) return &c;
    return nullptr;
}

int RecordingDraw::createTarget(int width, int height) {
    if (width <= 0 || height <= 0) return -1;
    int id = nextTarget++;
    targets[id] = Target{true, width, height};
    return id;
}

void RecordingDraw::clearTarget(Color c, double alpha) {
    if (!recording) return;
    keep({.kind = Kind::Clear, .color = c, .alpha = alpha});
}

int HeadlessAudio::play(const SoundInfo& sound, int, bool loop) {
    playing[sound.name] = Voice{loop ? -1.0 : sound.seconds};
    startVolumes[sound.name] = sound.music ? musicVolume : effectsVolume;
    return 0;
}

void HeadlessAudio::advance(double seconds) {
    if (paused) return;
    for (auto it = playing.begin(); it != playing.end();) {
        Voice& v = it->second;
        if (v.left >= 0) {
            v.left -= seconds;
            if (v.left <= kRoundingMargin) {
                // erase() returns the following voice, so the `++it` below must be skipped or one
                // voice would miss its countdown.
                it = playing.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void HeadlessSystem::messageBox(const std::string& text) {
    messages.push_back(text);
    reportf(DiagLevel::Info, "headless", "message: %s\n", text.c_str());
}

std::string HeadlessSystem::textPrompt(const std::string& caption, const std::string& def) {
    // Answers are used up first in, first out; once the queue is empty each prompt gives its
    // default.
    if (answers.empty()) return def;
    std::string a = answers.front();
    answers.pop_front();
    return a;
}

void HeadlessSystem::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    reportf(DiagLevel::Info, "headless", "open: %s\n", url.c_str());
}

}  // namespace bh
