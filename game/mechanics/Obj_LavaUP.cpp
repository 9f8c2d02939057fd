#include "game/mechanics/Obj_LavaUP.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_LavaUP, "Spr_LavaUP", -1, false);
BH_TOUCHABLE(Obj_LavaUP, Lava);

void Obj_LavaUP::onCreate() {
    setFrame((double)rng().irange(0, 1));
    animSpeed = 0.05;
}

}  // namespace bh
