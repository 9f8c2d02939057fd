// The screen of a watched kept run: "REPLAY" and the run's time at the top,
// and a line when the run may be out of date or does not reach the door.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_ReplayHud : public Entity {
public:
    void onDrawOverlay(Draw& d) override;
};

}  // namespace bh
