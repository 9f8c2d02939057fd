// A small rock lying on the ground, one of a few shapes.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Decoration_C1_SmallRock : public Entity {
public:
    int Rock = 0;  // the chosen frame

    void onCreate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
