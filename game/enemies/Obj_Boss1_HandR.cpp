#include "game/enemies/Obj_Boss1_HandR.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_HandR, "Spr_Boss1_Hand", 20, false);

}  // namespace bh
