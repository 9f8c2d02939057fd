#include <algorithm>

#include "game/base/globals.h"
#include "game/ui/splash_overlay.h"

namespace bh {

namespace {
constexpr int kHoldTimer = 0;
constexpr double kFadeStep = 0.02;
constexpr double kCoverScale = 40;  // the small picture blown up over the screen
}  // namespace

void SplashOverlay::holdThenFadeOut(int holdFrames, bool blocks) {
    phase = Phase::Holding;
    blocksInput = blocks;
    imageAlpha = 1;
    imageXscale = imageYscale = kCoverScale;
    if (blocksInput) globals(game()).CanTouch = 0;
    setTimer(kHoldTimer, holdFrames);
}

void SplashOverlay::fadeInToNextRoom() {
    phase = Phase::FadingIn;
    blocksInput = true;
    imageAlpha = 0;
    imageXscale = imageYscale = kCoverScale;
    globals(game()).CanTouch = 0;
}

void SplashOverlay::onTimer(int slot) {
    if (slot == kHoldTimer && phase == Phase::Holding) phase = Phase::FadingOut;
}

void SplashOverlay::onBeginUpdate() {
    if (phase == Phase::FadingOut) {
        imageAlpha -= kFadeStep;
        if (imageAlpha < 0) {
            if (blocksInput) globals(game()).CanTouch = 1;
            destroy();
        }
    } else if (phase == Phase::FadingIn) {
        imageAlpha = std::min(1.0, imageAlpha + kFadeStep);
        if (imageAlpha >= 1 - kRoundingMargin) {  // 50 steps of 0.02 may fall a hair short of 1
            globals(game()).CanTouch = 1;
            phase = Phase::Leaving;  // stays on screen until the room changes
            game().gotoNextRoom();
        }
    }
}

// Drawn over the view wherever it is, in front of everything else.
void SplashOverlay::onDraw(Draw& d) {
    const View& view = game().room().view;
    d.sprite(sprite, frame, view.x, view.y, imageXscale, imageYscale, 0, kWhite, imageAlpha);
}

}  // namespace bh
