// A push block: a solid the player hands its speed to by walking into it.
#pragma once

#include "game/mechanics/oParSolid.h"

namespace bh {

class oPushBlock : public oParSolid {
public:
    double h = 0, v = 0;  // speeds, positive right and down
    double Type = 0;      // 0 the small block, 1 the large one (a room setting)
    void fields(FieldList& f) override {
        f.add("h", h);
        f.add("v", v);
        f.add("Type", Type);
    }
};

}  // namespace bh
