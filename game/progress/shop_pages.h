// The shop's four pages, drawn every frame by the shop controller, and what
// they share: the characters on sale, the layout anchor (the shop
// background), the shop's text style.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_ShopController;

struct ShopCharacter {
    int index;                 // the character's number ("Picked")
    const char* label;         // shown above the picture
    const char* image;         // its idle image, drawn six times enlarged
    const char* ownershipKey;  // in [Characters]; nullptr: always owned
    double price;              // money; 0: not for sale (owned, or unlocked by sharing)
};

// The character the open page shows; nullptr on the pages without characters.
const ShopCharacter* shownCharacter(const Obj_ShopController& shop);
// Whether the open page is the special characters' page.
bool onSpecialPage(const Obj_ShopController& shop);

// Every position of the shop is relative to the shop background.
struct ShopLayout {
    double x = 0, y = 0;
};
ShopLayout shopLayout(const Game& g);

void setShopTextStyle(Draw& d, const std::string& font);
std::string formatMoney(double money);

void Scr_Shop_Characters(Obj_ShopController& shop, Draw& d);
void Scr_Shop_SpecialCharacters(Obj_ShopController& shop, Draw& d);
void Scr_Shop_Modes(Obj_ShopController& shop, Draw& d);
void Scr_Shop_LevelEditor(Obj_ShopController& shop, Draw& d);

}  // namespace bh
