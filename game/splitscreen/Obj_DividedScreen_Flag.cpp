#include "game/splitscreen/Obj_DividedScreen_Flag.h"

#include "game/splitscreen/oPlayer_Multiplayer.h"

namespace bh {

BH_ROOT_KIND(Obj_DividedScreen_Flag, "Spr_CheckPointOff", 10, false);

void Obj_DividedScreen_Flag::onCreate() { animSpeed = 0; }

// Reached as the level's checkpoint is: at or right of the flag, not far
// below it. The player comes back standing on the flag's floor.
void Obj_DividedScreen_Flag::onUpdate() {
    for (oPlayer_Multiplayer* p : game().all<oPlayer_Multiplayer>()) {
        const int bit = 1 << (p->PlayerNumb - 1);
        if ((Reached & bit) || p->x < x || p->y > y + kReachBelow) continue;
        Reached |= bit;
        p->CheckX = x + 16;
        p->CheckY = y + 16;
        game().playSound("S_Banderin", 1, false);
        for (int i = 0; i < 5; ++i)
            game().createByName("oStarsBanderin", x + rng().range(-12, 12), y + rng().range(-12, 12));
        if (sprite != game().assets.sprite("Spr_CheckPointOn")) {
            setSprite("Spr_CheckPointOn");
            animSpeed = 0.15;
        }
    }
}

void Obj_DividedScreen_Flag::fields(FieldList& f) { f.add("Reached", Reached); }

}  // namespace bh
