#include "game/mechanics/Obj_Lava.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_Lava, "Spr_Lava", -1, false);
BH_TOUCHABLE(Obj_Lava, Lava);

}  // namespace bh
