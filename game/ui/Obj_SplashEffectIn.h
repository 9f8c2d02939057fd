// A fade from a covered screen into a room; input waits until it is gone.
#pragma once

#include "game/ui/splash_overlay.h"

namespace bh {

class Obj_SplashEffectIn : public SplashOverlay {
public:
    void onCreate() override { holdThenFadeOut(15, true); }
};

}  // namespace bh
