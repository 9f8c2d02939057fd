// The shop: which page is open and which character each character page
// shows. Ownership, money and the picked character live in the save file and
// are read every frame, so leaving the shop at any moment loses nothing.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_ShopController : public Entity {
public:
    std::string Selected = "Chars";  // "Chars", "CharSpecial", "Modes" or "LevelEditor"
    int CharSelect = 0;
    int SpecialCharSelect = 0;
    int NumberChars = 2;
    int NumberSpecialChars = 3;

    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

    // The arrows: the shown character of the open page one on or one back,
    // round from the last to the first. Other pages have none to move.
    void showNext(int step);
};

}  // namespace bh
