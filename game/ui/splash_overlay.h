// What the splash overlays share: one picture over the whole view that
// holds, then fades out (or fades in), and that can block input meanwhile.
#pragma once

#include "engine/game.h"

namespace bh {

class SplashOverlay : public Entity {
public:
    void onTimer(int slot) override;
    void onBeginUpdate() override;
    void onDraw(Draw& d) override;

protected:
    // Full opacity for `holdFrames`, then fading out by 0.02 a frame. An
    // input-blocking overlay sets CanTouch to 0 now and to 1 once it is gone.
    void holdThenFadeOut(int holdFrames, bool blocksInput);
    // From nothing to full opacity by 0.02 a frame, then CanTouch is 1 and
    // the game goes on to the next room of the room order.
    void fadeInToNextRoom();

private:
    enum class Phase { Holding, FadingOut, FadingIn, Leaving };
    Phase phase = Phase::Holding;
    bool blocksInput = false;
};

}  // namespace bh
