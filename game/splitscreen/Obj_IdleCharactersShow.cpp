#include "game/splitscreen/Obj_IdleCharactersShow.h"

namespace bh {

BH_ROOT_KIND(Obj_IdleCharactersShow, "", -10, false);

void Obj_IdleCharactersShow::onDraw(Draw& d) {
    if (!Idle.empty()) d.sprite("sPlayerIdle_" + Idle, 0, x, y, 4, 4, 0, kWhite, 1);
}

}  // namespace bh
