/*
 * Links the tabs to the controller's Selected by page name; without a controller they stay at
 * frame 0.
 */
#include "game/progress/shop_tab.h"

#include "game/progress/Obj_ShopController.h"

namespace bh {

void ShopTab::onBeginUpdate() {
    const auto* shop = game().first<Obj_ShopController>();
    frame = shop && shop->Selected == page() ? 1 : 0;
}

void ShopTab::onClick() {
    if (auto* shop = game().first<Obj_ShopController>()) shop->Selected = page();
}

}  // namespace bh
