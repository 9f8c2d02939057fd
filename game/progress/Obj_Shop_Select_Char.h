// The shop's tab of the "Chars" page.
#pragma once

#include "game/progress/shop_tab.h"

namespace bh {

class Obj_Shop_Select_Char : public ShopTab {
protected:
    const char* page() const override { return "Chars"; }
};

}  // namespace bh
