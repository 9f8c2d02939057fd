#include "game/splitscreen/Obj_DividedScreen_Comeback.h"

#include "game/splitscreen/oPlayer_Multiplayer.h"

namespace bh {

BH_ROOT_KIND(Obj_DividedScreen_Comeback, "", 0, false);
BH_KEEP_AWAKE(Obj_DividedScreen_Comeback);

void Obj_DividedScreen_Comeback::onCreate() {
    visible = false;
    setTimer(0, oPlayer_Multiplayer::kComebackFrames);
}

void Obj_DividedScreen_Comeback::onTimer(int slot) {
    if (slot != 0) return;
    if (auto* p = game().create<oPlayer_Multiplayer>(x, y)) {
        p->takeNumber(PlayerNumb);
        p->Deaths = Deaths;
    }
    destroy();
}

void Obj_DividedScreen_Comeback::fields(FieldList& f) {
    f.add("PlayerNumb", PlayerNumb);
    f.add("Deaths", Deaths);
}

}  // namespace bh
