#include "game/progress/shop_pages.h"

#include <algorithm>
#include <cmath>

#include "game/base/save_file.h"

#include "game/progress/Obj_Parent_ShopChars.h"
#include "game/progress/Obj_ShopController.h"
#include "game/progress/Obj_Shop_Background.h"
#include "game/progress/Obj_Shop_CharacterButton.h"
#include "game/progress/Obj_Shop_DrawChar.h"
#include "game/progress/Obj_Shop_NextLeft.h"
#include "game/progress/Obj_Shop_NextRight.h"
#include "game/progress/Obj_Shop_YouTube.h"

namespace bh {

namespace {

// Looked up by CharSelect. The bound in shownCharacter and the controller's NumberChars must grow
// with this table, or a new entry is never shown.
constexpr ShopCharacter kCharacters[] = {
    {0, "TOBO", "sPlayerIdle_Tobo", nullptr, 0},
    {1, "RASK", "sPlayerIdle_Rask", "Rask", 200},
};
// Position and index differ here: SpecialCharSelect 0 shows the character with index 4, and the
// index is what gets saved as "Picked". The button's video channels follow the same positions.
constexpr ShopCharacter kSpecialCharacters[] = {
    {4, "FERROW", "sPlayerIdle_Ferrow", "Ferrow", 0},
    {5, "VINDLE", "sPlayerIdle_Vindle", "Vindle", 0},
    {6, "LUMVIK", "sPlayerIdle_Lumvik", "Lumvik", 0},
};
constexpr double kPictureScale = 6;
constexpr double kLabelAbove = 80;

// The pages run this every frame, so without the check each frame would add another copy.
template <class T> void createIfMissing(Game& g, double x, double y) {
    if (!g.exists(kindOf<T>())) g.create<T>(x, y);
}

// The picture, the character button and the two arrows (and, on the special
// page, the video button), each made when it is missing.
void placeCharacterPieces(Game& g, bool withVideoButton) {
    // The anchor counts only when a piece is made; a piece that exists already is not moved.
    ShopLayout at = shopLayout(g);
    createIfMissing<Obj_Shop_DrawChar>(g, at.x, at.y - 80);
    createIfMissing<Obj_Shop_CharacterButton>(g, at.x, at.y + 270);
    createIfMissing<Obj_Shop_NextRight>(g, at.x + 365, at.y + 270);
    createIfMissing<Obj_Shop_NextLeft>(g, at.x - 365, at.y + 270);
    if (withVideoButton) createIfMissing<Obj_Shop_YouTube>(g, at.x, at.y + 160);
    else if (Entity* video = g.first(kindOf<Obj_Shop_YouTube>())) video->destroy();
}

void removeCharacterPieces(Game& g) {
    for (Entity* piece : g.all(kindOf<Obj_Parent_ShopChars>())) piece->destroy();
}

void drawCharacter(Game& g, Draw& d, const ShopCharacter& c) {
    const Entity* picture = g.first(kindOf<Obj_Shop_DrawChar>());
    if (!picture) return;
    setShopTextStyle(d, "Font_DefaultNew");
    // The label stands on the line 80 px above the picture, clear of the
    // ears of a tall character.
    d.setAlign(HAlign::Center, VAlign::Bottom);
    d.text(picture->x, picture->y - kLabelAbove, c.label);
    d.sprite(c.image, 0, picture->x, picture->y, kPictureScale, kPictureScale);
}

void drawTitle(Game& g, Draw& d, const char* title) {
    ShopLayout at = shopLayout(g);
    setShopTextStyle(d, "Font_DefaultNew");
    d.text(at.x, at.y - 290, title);
}

void drawNotYet(Game& g, Draw& d, const char* title, const char* text) {
    drawTitle(g, d, title);
    ShopLayout at = shopLayout(g);
    // Drawn in the font, colour and alignment that drawTitle has just set.
    d.text(at.x, at.y, text);
    removeCharacterPieces(g);
}

}  // namespace

const ShopCharacter* shownCharacter(const Obj_ShopController& shop) {
    // The clamp keeps the lookup inside the table even if the selection is out of range.
    if (shop.Selected == "Chars") return &kCharacters[std::clamp(shop.CharSelect, 0, 1)];
    if (shop.Selected == "CharSpecial") return &kSpecialCharacters[std::clamp(shop.SpecialCharSelect, 0, 2)];
    return nullptr;
}

bool onSpecialPage(const Obj_ShopController& shop) { return shop.Selected == "CharSpecial"; }

ShopLayout shopLayout(const Game& g) {
    const Entity* background = g.first(kindOf<Obj_Shop_Background>());
    // Without a background the anchor is 0, 0.
    if (!background) return {};
    return {background->x, background->y};
}

void setShopTextStyle(Draw& d, const std::string& font) {
    d.setFont(font);
    d.setColor(kBlack);
    d.setAlign(HAlign::Center, VAlign::Middle);
}

std::string formatMoney(double money) {
    // The save file holds no more (and a NaN shows as 0): the cast stays defined.
    const double shown = std::isfinite(money) ? std::clamp(std::floor(money), 0.0, kMostInSaveCounter) : 0.0;
    return std::to_string(static_cast<long long>(shown));
}

void Scr_Shop_Characters(Obj_ShopController& shop, Draw& d) {
    drawTitle(shop.game(), d, "CHARACTERS");
    placeCharacterPieces(shop.game(), false);
    // The controller calls this while Selected is "Chars", so shownCharacter does not return null
    // here.
    drawCharacter(shop.game(), d, *shownCharacter(shop));
}

void Scr_Shop_SpecialCharacters(Obj_ShopController& shop, Draw& d) {
    drawTitle(shop.game(), d, "SPECIAL CHARACTERS");
    placeCharacterPieces(shop.game(), true);
    drawCharacter(shop.game(), d, *shownCharacter(shop));
}

void Scr_Shop_Modes(Obj_ShopController& shop, Draw& d) {
    drawNotYet(shop.game(), d, "GAME MODES",
               "GAME MODES ARE NOT AVIABLE YET. :(#CHECK BACK IN FUTURE UPDATES");
}

void Scr_Shop_LevelEditor(Obj_ShopController& shop, Draw& d) {
    drawNotYet(shop.game(), d, "LEVELEDITOR PARTS",
               "LEVEL EDITOR PARTS ARE NOT AVIABLE YET. :(#CHECK BACK IN FUTURE UPDATES");
}

}  // namespace bh
