// A fade to a covered screen that then leads to the next room.
#pragma once

#include "game/ui/splash_overlay.h"

namespace bh {

class Obj_SplashEffectOut : public SplashOverlay {
public:
    void onCreate() override { fadeInToNextRoom(); }
};

}  // namespace bh
