// Where every player of a race starts: the race controller reads its
// position. It has no behaviour of its own.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_DividedScreen_Start : public Entity {
public:
    void onCreate() override { visible = false; }
};

}  // namespace bh
