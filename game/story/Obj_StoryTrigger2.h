// The second story trigger, at the railing: the running character that touches it stops and leans over.
// Invisible; its size is set in the room.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_StoryTrigger2 : public Entity {
public:
    void onCreate() override { visible = false; }
};

}  // namespace bh
