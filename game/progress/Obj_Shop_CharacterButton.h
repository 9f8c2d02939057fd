// The button under the shown character. Its look says what a click does:
// frame 0 the picked character, 1 pick it, 2 buy it (with its price),
// 3 share to unlock it. A bought or unlocked character is not picked by
// the same click: the next click picks it.
#pragma once

#include <string>

#include "game/progress/Obj_Parent_ShopChars.h"
#include "game/ui/menu_button.h"

namespace bh {

class Obj_Shop_CharacterButton : public MenuButtonOf<Obj_Parent_ShopChars> {
public:
    enum Look { kPickedLook = 0, kPickLook = 1, kBuyLook = 2, kShareLook = 3 };

    bool canPick = true;
    double price = 0;
    std::string name;  // the ownership key of a character not owned yet

    void onCreate() override { animSpeed = 0; }
    void onUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

protected:
    void onClick() override;

private:
    void readLook();
    double moneyRead = 0;
};

}  // namespace bh
