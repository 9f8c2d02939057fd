// The shop's tab of the "Modes" page.
#pragma once

#include "game/progress/shop_tab.h"

namespace bh {

class Obj_Shop_Select_Modes : public ShopTab {
protected:
    const char* page() const override { return "Modes"; }
};

}  // namespace bh
