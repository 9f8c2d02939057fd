// A drawing backend for headless runs that draws nothing of its own but can
// take a real picture when the game asks for one (requestScreenImage): the
// frame asked for is drawn, besides, into a picture backend (the desktop
// backend's software path), made the first time a picture is wanted, and the
// screenshot is taken from it. Every other frame costs what the plain
// backend costs.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/backend.h"

namespace bh {

class PictureOnRequest : public DrawBackend {
public:
    // `plain` takes every call; `makePictures` gives the picture backend
    // (owned by the caller), or null with why.
    PictureOnRequest(DrawBackend& plain, std::function<DrawBackend*(std::string& why)> makePictures)
        : plain_(plain), makePictures_(std::move(makePictures)) {}

    void pictureWanted() override;
    bool keepsNothing() const override { return !drawing_ && plain_.keepsNothing(); }
    bool screenshot(const std::string& pngPath) override;
    PicturePoll screenshotLater(const std::string& pngPath) override;

    void beginFrame(Color clear) override;
    void setSpace(const DrawSpace& space) override;
    void endFrame() override;
    void sprite(const SpriteInfo& img, int frame, double x, double y, double xscale, double yscale, double angle,
                Color blend, double alpha) override;
    void spritePart(const SpriteInfo& img, int frame, int left, int top, int width, int height, double x, double y,
                    double xscale, double yscale, Color blend, double alpha) override;
    void text(const FontInfo* font, const std::string& text, double x, double y, HAlign h, VAlign v, Color color,
              double alpha, double xscale, double yscale, double angle) override;
    void line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) override;
    void rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) override;
    void circle(double x, double y, double r, Color c, double alpha, bool outline) override;
    void circleGradient(double x, double y, double r, Color centre, Color rim, double alpha) override;
    void triangles(const std::vector<Vertex>& vertices) override;
    void setBlend(Blend mode) override;
    int createTarget(int width, int height) override;
    bool targetExists(int target) const override { return plain_.targetExists(target); }
    void freeTarget(int target) override;
    void setTarget(int target) override;
    int drawingTarget() const override { return plain_.drawingTarget(); }
    void clearTarget(Color c, double alpha) override;
    void drawTarget(int target, double x, double y, double xscale, double yscale, Color blend,
                    double alpha) override;
    void drawTargetPart(int target, int left, int top, int width, int height, double x, double y, Color blend,
                        double alpha) override;
    double textWidth(const FontInfo* font, const std::string& text) override { return plain_.textWidth(font, text); }
    bool loadRuntimeImage(const SpriteInfo& img, std::string& why) override;
    void freeRuntimeImage(const SpriteInfo& img) override;

    // Whether the picture backend has been made (tests: only when asked).
    bool picturesMade() const { return pictures_ != nullptr; }

private:
    // The picture backend's target for one of the plain backend's, made
    // when first drawn with; -1 when it cannot be made.
    int pictureTarget(int target);

    DrawBackend& plain_;
    std::function<DrawBackend*(std::string&)> makePictures_;
    DrawBackend* pictures_ = nullptr;
    bool tried_ = false;
    bool wanted_ = false;   // the frame being made is to be a picture
    bool drawing_ = false;  // this frame draws into the picture backend too
    bool drawn_ = false;    // the last finished frame is in the picture backend
    std::map<int, std::pair<int, int>> sizes_;  // the plain backend's targets: their sizes
    std::map<int, int> targets_;                // plain target -> picture target
};

}  // namespace bh
