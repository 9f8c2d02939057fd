// Where the shop draws the shown character; the page draws it, not this.
#pragma once

#include "game/progress/Obj_Parent_ShopChars.h"

namespace bh {

class Obj_Shop_DrawChar : public Obj_Parent_ShopChars {
public:
    void onDraw(Draw&) override {}
};

}  // namespace bh
