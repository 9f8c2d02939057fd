#include "game/enemies/Obj_Boss2_Hielo.h"

#include "game/base/PlayerBody.h"
#include "game/base/oParSolid.h"
#include "game/enemies/Obj_Boss2.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss2_Hielo, "Spr_Boss2_Hielo", 5, false);

void Obj_Boss2_Hielo::onCreate() {
    setVspeed(kStartSpeed);
    CanColide = 0;
    setTimer(kSolidTimer, kThroughSolids);
}

void Obj_Boss2_Hielo::onTimer(int slot) {
    if (slot == kSolidTimer) CanColide = 1;
}

void Obj_Boss2_Hielo::onUpdate() {
    if (y > game().room().height + kBelowRoom) {
        destroy();
        return;
    }
    setVspeed(vspeed() + kSpeedUp);
    if (CanColide && placeMeeting(x, y, kindOf<oParSolid>())) {
        destroy();
        return;
    }
    // Shards falling together on one player kill it once: the first one
    // ends it, and the others find nobody there.
    PlayerBody* player = playerAt(*this, x, y);
    if (!player || !player->alive()) return;
    CrushDeath(*player);
    ResetBoss2(game());
}

void Obj_Boss2_Hielo::fields(FieldList& f) { f.add("CanColide", CanColide); }

}  // namespace bh
