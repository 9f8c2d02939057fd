#include "game/enemies/Obj_Boss1_OrbLeft.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_OrbLeft, "Spr_Boss1_VolleyOrb", 12, false);

}  // namespace bh
