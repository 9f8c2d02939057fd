#include "engine/picture_on_request.h"

#include "engine/diagnostics.h"

namespace bh {

void PictureOnRequest::pictureWanted() {
    wanted_ = true;
    if (pictures_ || tried_ || !makePictures_) return;
    tried_ = true;  // asked once: a platform that cannot make pictures is not asked every frame
    std::string why;
    pictures_ = makePictures_(why);
    if (!pictures_) reportf(DiagLevel::Warning, "draw", "draw: no pictures of the screen: %s\n", why.c_str());
}

bool PictureOnRequest::screenshot(const std::string& pngPath) {
    if (!drawn_ || !pictures_) return plain_.screenshot(pngPath);
    return pictures_->screenshot(pngPath);
}

// A headless run is the same from the same seed and input, so its picture is
// written at once: when it is done never depends on how fast the machine is.
DrawBackend::PicturePoll PictureOnRequest::screenshotLater(const std::string& pngPath) {
    const bool written = screenshot(pngPath);
    return [written]() -> std::optional<bool> { return written; };
}

void PictureOnRequest::beginFrame(Color clear) {
    plain_.beginFrame(clear);
    drawing_ = wanted_ && pictures_;
    wanted_ = false;
    drawn_ = false;
    if (drawing_) pictures_->beginFrame(clear);
}

void PictureOnRequest::setSpace(const DrawSpace& space) {
    plain_.setSpace(space);
    if (drawing_) pictures_->setSpace(space);
}

void PictureOnRequest::endFrame() {
    plain_.endFrame();
    if (!drawing_) return;
    pictures_->setTarget(-1);
    pictures_->endFrame();
    drawing_ = false;
    drawn_ = true;
}

void PictureOnRequest::sprite(const SpriteInfo& img, int frame, double x, double y, double xscale, double yscale,
                              double angle, Color blend, double alpha) {
    plain_.sprite(img, frame, x, y, xscale, yscale, angle, blend, alpha);
    if (drawing_) pictures_->sprite(img, frame, x, y, xscale, yscale, angle, blend, alpha);
}

void PictureOnRequest::spritePart(const SpriteInfo& img, int frame, int left, int top, int width, int height,
                                  double x, double y, double xscale, double yscale, Color blend, double alpha) {
    plain_.spritePart(img, frame, left, top, width, height, x, y, xscale, yscale, blend, alpha);
    if (drawing_) pictures_->spritePart(img, frame, left, top, width, height, x, y, xscale, yscale, blend, alpha);
}

void PictureOnRequest::text(const FontInfo* font, const std::string& text, double x, double y, HAlign h, VAlign v,
                            Color color, double alpha, double xscale, double yscale, double angle) {
    plain_.text(font, text, x, y, h, v, color, alpha, xscale, yscale, angle);
    if (drawing_) pictures_->text(font, text, x, y, h, v, color, alpha, xscale, yscale, angle);
}

void PictureOnRequest::line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) {
    plain_.line(x1, y1, x2, y2, width, c, alpha);
    if (drawing_) pictures_->line(x1, y1, x2, y2, width, c, alpha);
}

void PictureOnRequest::rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) {
    plain_.rect(x1, y1, x2, y2, c, alpha, outline);
    if (drawing_) pictures_->rect(x1, y1, x2, y2, c, alpha, outline);
}

void PictureOnRequest::circle(double x, double y, double r, Color c, double alpha, bool outline) {
    plain_.circle(x, y, r, c, alpha, outline);
    if (drawing_) pictures_->circle(x, y, r, c, alpha, outline);
}

void PictureOnRequest::circleGradient(double x, double y, double r, Color centre, Color rim, double alpha) {
    plain_.circleGradient(x, y, r, centre, rim, alpha);
    if (drawing_) pictures_->circleGradient(x, y, r, centre, rim, alpha);
}

void PictureOnRequest::triangles(const std::vector<Vertex>& vertices) {
    plain_.triangles(vertices);
    if (drawing_) pictures_->triangles(vertices);
}

void PictureOnRequest::setBlend(Blend mode) {
    plain_.setBlend(mode);
    if (drawing_) pictures_->setBlend(mode);
}

int PictureOnRequest::createTarget(int width, int height) {
    const int target = plain_.createTarget(width, height);
    sizes_[target] = {width, height};
    return target;
}

int PictureOnRequest::pictureTarget(int target) {
    if (!pictures_ || !sizes_.count(target)) return -1;
    auto found = targets_.find(target);
    if (found != targets_.end() && pictures_->targetExists(found->second)) return found->second;
    const int made = pictures_->createTarget(sizes_[target].first, sizes_[target].second);
    targets_[target] = made;
    return made;
}

void PictureOnRequest::freeTarget(int target) {
    plain_.freeTarget(target);
    sizes_.erase(target);
    if (auto found = targets_.find(target); found != targets_.end()) {
        if (pictures_) pictures_->freeTarget(found->second);
        targets_.erase(found);
    }
}

void PictureOnRequest::setTarget(int target) {
    plain_.setTarget(target);
    if (drawing_) pictures_->setTarget(target < 0 ? -1 : pictureTarget(target));
}

void PictureOnRequest::clearTarget(Color c, double alpha) {
    plain_.clearTarget(c, alpha);
    if (drawing_) pictures_->clearTarget(c, alpha);
}

void PictureOnRequest::drawTarget(int target, double x, double y, double xscale, double yscale, Color blend,
                                  double alpha) {
    plain_.drawTarget(target, x, y, xscale, yscale, blend, alpha);
    if (drawing_) pictures_->drawTarget(pictureTarget(target), x, y, xscale, yscale, blend, alpha);
}

void PictureOnRequest::drawTargetPart(int target, int left, int top, int width, int height, double x, double y,
                                      Color blend, double alpha) {
    plain_.drawTargetPart(target, left, top, width, height, x, y, blend, alpha);
    if (drawing_) pictures_->drawTargetPart(pictureTarget(target), left, top, width, height, x, y, blend, alpha);
}

bool PictureOnRequest::loadRuntimeImage(const SpriteInfo& img, std::string& why) {
    return plain_.loadRuntimeImage(img, why);
}

void PictureOnRequest::freeRuntimeImage(const SpriteInfo& img) {
    plain_.freeRuntimeImage(img);
    if (pictures_) pictures_->freeRuntimeImage(img);
}

}  // namespace bh
