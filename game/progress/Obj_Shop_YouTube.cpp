#include "game/progress/Obj_Shop_YouTube.h"

#include <algorithm>

#include "game/base/build_settings.h"
#include "game/online/social_share.h"
#include "game/progress/Obj_ShopController.h"

namespace bh {

BH_KIND(Obj_Shop_YouTube, Obj_Parent_ShopChars, "Spr_Shop_YouTube", -20, false);

void Obj_Shop_YouTube::onClick() {
    const auto* shop = game().first<Obj_ShopController>();
    if (!shop) return;
    // Channels go by position on the page, not by character index: the second character, index 5,
    // uses entry 1.
    openAddress(game(), buildSettings(game()).videoChannels[std::clamp(shop->SpecialCharSelect, 0, 2)]);
}

}  // namespace bh
