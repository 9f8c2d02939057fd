// The picture behind the first one: input waits until it has faded.
#pragma once

#include "game/ui/splash_overlay.h"

namespace bh {

class Obj_SplashBack : public SplashOverlay {
public:
    void onCreate() override { holdThenFadeOut(90, true); }
};

}  // namespace bh
