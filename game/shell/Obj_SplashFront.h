// The first picture at start-up: gone after a short look, input stays free.
#pragma once

#include "game/ui/splash_overlay.h"

namespace bh {

class Obj_SplashFront : public SplashOverlay {
public:
    void onCreate() override { holdThenFadeOut(20, false); }
};

}  // namespace bh
