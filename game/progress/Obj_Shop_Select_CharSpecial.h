// The shop's tab of the "CharSpecial" page.
#pragma once

#include "game/progress/shop_tab.h"

namespace bh {

class Obj_Shop_Select_CharSpecial : public ShopTab {
protected:
    const char* page() const override { return "CharSpecial"; }
};

}  // namespace bh
