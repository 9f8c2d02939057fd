#include "game/core/Obj_Respawn.h"

#include "game/core/oPlayer.h"

namespace bh {

BH_ROOT_KIND(Obj_Respawn, "Spr_Respawn", 0, false);

// The marker placed in the level brings the first player; markers made by
// checkpoints find the player alive and do nothing.
void Obj_Respawn::onCreate() {
    visible = false;
    KindId brings = playerKind();
    if (!game().exists(brings)) game().create(brings, x, y);
}

KindId Obj_Respawn::playerKind() const { return kindOf<oPlayer>(); }

}  // namespace bh
