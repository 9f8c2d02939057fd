// The first story trigger: the walking character that touches it runs on by itself.
// Invisible; its size is set in the room.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_StoryTrigger1 : public Entity {
public:
    void onCreate() override { visible = false; }
};

}  // namespace bh
