// The on-screen keys of the multiplayer rooms (on Android).
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_VKMultiplayer : public Entity {
public:
    void onDraw(Draw&) override {}  // nothing in the world
    void onDrawOverlay(Draw& d) override;
};

}  // namespace bh
