// Feeds the brook: a water fleck every other frame.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_RiachueloPatEmitter : public Entity {
public:
    void onCreate() override;
    void onTimer(int slot) override;

private:
    bool feed();  // false: this room has no brook
};

}  // namespace bh
