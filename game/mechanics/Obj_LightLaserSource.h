// The burning tip of a laser beam. It is made as the turret draws its beam
// and lives through the next frame's contact tests (where it burns the
// player it touches), then ends.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_LightLaserSource : public Entity {
public:
    void onCreate() override { visible = false; }  // the beam draws the glow
    void onEndUpdate() override { destroy(); }
};

}  // namespace bh
