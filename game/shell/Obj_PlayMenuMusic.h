// Placed in the menu rooms: keeps the menu music going, except while the
// settings screen was opened from a paused level.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_PlayMenuMusic : public Entity {
public:
    void onBeginUpdate() override;
};

}  // namespace bh
