#include "game/progress/Obj_ShopController.h"

#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/progress/shop_pages.h"

namespace bh {

BH_ROOT_KIND(Obj_ShopController, "", -10, false);

void Obj_ShopController::onDraw(Draw& d) {
    SaveAccess save(game());
    globals(game()).CharacterPicked = save.readReal("Characters", "Picked", 0);
    double money = save.readReal("Config", "Money", 0);
    save.close();
    ShopLayout at = shopLayout(game());
    setShopTextStyle(d, "Font_DefaultNew");
    d.text(at.x + 420, at.y - 290, "MONEY: " + formatMoney(money));
    if (Selected == "Chars") Scr_Shop_Characters(*this, d);
    else if (Selected == "CharSpecial") Scr_Shop_SpecialCharacters(*this, d);
    else if (Selected == "Modes") Scr_Shop_Modes(*this, d);
    else if (Selected == "LevelEditor") Scr_Shop_LevelEditor(*this, d);
}

void Obj_ShopController::showNext(int step) {
    // Adding count before the second % keeps a step back from going negative: from 0 of 3, -1 % 3
    // is -1 in C++, and (-1 + 3) % 3 gives 2, the last character. The count must not be 0.
    auto wrap = [step](int& shown, int count) { shown = ((shown + step) % count + count) % count; };
    if (Selected == "Chars") wrap(CharSelect, NumberChars);
    if (Selected == "CharSpecial") wrap(SpecialCharSelect, NumberSpecialChars);
}

void Obj_ShopController::fields(FieldList& f) {
    f.add("Selected", Selected);
    f.add("CharSelect", CharSelect);
    f.add("SpecialCharSelect", SpecialCharSelect);
    f.add("NumberChars", NumberChars);
    f.add("NumberSpecialChars", NumberSpecialChars);
}

}  // namespace bh
