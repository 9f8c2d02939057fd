#include "game/enemies/Obj_Boss1_OrbRight.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_OrbRight, "Spr_Boss1_VolleyOrb", 12, false);

}  // namespace bh
