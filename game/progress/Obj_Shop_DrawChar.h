// Where the shop draws the shown character; the page draws it, not this.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Shop_DrawChar : public Entity {
public:
    void onDraw(Draw&) override {}
};

}  // namespace bh
