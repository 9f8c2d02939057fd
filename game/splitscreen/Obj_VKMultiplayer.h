// The on-screen keys of the multiplayer rooms (on Android).
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_VKMultiplayer : public Entity {
public:
    void onCreate() override { visible = true; }
    void onDraw(Draw&) override {}
    void onDrawOverlay(Draw& d) override;
};

}  // namespace bh
