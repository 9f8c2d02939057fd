#include "game/progress/Obj_Shop_CharacterButton.h"

#include "game/base/build_settings.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/online/social_share.h"
#include "game/progress/Obj_ShopController.h"
#include "game/progress/shop_pages.h"

namespace bh {

BH_KIND(Obj_Shop_CharacterButton, Obj_Parent_ShopChars, "Spr_Shop_CharacterButton", -20, false);

namespace {
constexpr double kPriceRight = 60;
}

void Obj_Shop_CharacterButton::onUpdate() {
    // Comes before the base update, so that the base works with this frame's look and fields.
    readLook();
    MenuButtonOf::onUpdate();
}

// Everything from the save file, every frame: another screen may have
// changed it.
void Obj_Shop_CharacterButton::readLook() {
    // These values stand when no character is shown; price 0 also keeps onDraw from drawing a
    // price.
    canPick = true;
    price = 0;
    name.clear();
    const auto* shop = game().first<Obj_ShopController>();
    const ShopCharacter* shown = shop ? shownCharacter(*shop) : nullptr;
    if (!shown) return;
    SaveAccess save(game());
    double picked = save.readReal("Characters", "Picked", 0);
    moneyRead = save.readReal("Config", "Money", 0);
    // A null key means always owned and is tested before the key is used. Past the owned branch
    // below the key is therefore never null, so it can be assigned to name.
    bool owned = !shown->ownershipKey || save.readReal("Characters", shown->ownershipKey, 0) == 1;
    save.close();
    if (owned) {
        frame = picked == shown->index ? kPickedLook : kPickLook;
        return;
    }
    canPick = false;
    name = shown->ownershipKey;
    price = shown->price;
    // With the tables in shop_pages.cpp, price 200 gives the buy look and price 0 the share look.
    frame = price > 0 ? kBuyLook : kShareLook;
}

void Obj_Shop_CharacterButton::onClick() {
    const auto* shop = game().first<Obj_ShopController>();
    const ShopCharacter* shown = shop ? shownCharacter(*shop) : nullptr;
    if (!shown) return;
    SaveAccess save(game());
    if (canPick) {
        save.write("Characters", "Picked", shown->index);
        return;
    }
    if (!onSpecialPage(*shop)) {
        // Exactly enough money will do: 200 at price 200 leaves 0. The amount is the one from the
        // last readLook.
        if (moneyRead < price) return;  // too little money: nothing changes
        save.write("Characters", name, 1);
        globals(game()).Money = moneyRead - price;
        save.write("Config", "Money", globals(game()).Money);
        return;
    }
    // Unlocked as the share page opens; whether it was sent is never known.
    openAddress(game(), shopShareAddress(buildSettings(game())));
    save.write("Characters", name, 1);
}

void Obj_Shop_CharacterButton::onDraw(Draw& d) {
    d.self(*this);
    if (price == 0) return;
    setShopTextStyle(d, "Font_ShopPrices");
    d.text(x + kPriceRight, y, formatMoney(price));
}

void Obj_Shop_CharacterButton::fields(FieldList& f) {
    f.add("canPick", canPick);
    f.add("price", price);
    f.add("name", name);
}

}  // namespace bh
