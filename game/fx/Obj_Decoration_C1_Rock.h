// A rock, one of a few shapes, in front of or behind the player.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Decoration_C1_Rock : public Entity {
public:
    int Rock = 0;  // the chosen frame

    void onCreate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
