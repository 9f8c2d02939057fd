// A tuft of grass, one of a few shapes.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Decoration_C1_Grass : public Entity {
public:
    int ran = 0;  // the chosen frame

    void onCreate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
