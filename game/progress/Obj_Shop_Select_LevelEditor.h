// The shop's tab of the "LevelEditor" page.
#pragma once

#include "game/progress/shop_tab.h"

namespace bh {

class Obj_Shop_Select_LevelEditor : public ShopTab {
protected:
    const char* page() const override { return "LevelEditor"; }
};

}  // namespace bh
