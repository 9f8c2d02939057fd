// A cloud drifting right across the title screen, in front of or behind the
// title.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Cloud : public Entity {
public:
    void onCreate() override;
    void onUpdate() override;
};

}  // namespace bh
