// The rolling surface of a lava pool. Touching it, or the lava body below
// (Obj_Lava), is a burn death.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_LavaUP : public Entity {
public:
    void onCreate() override;
};

}  // namespace bh
