#include "game/enemies/Obj_Boss1_HandL.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_HandL, "Spr_Boss1_Hand", 20, false);

}  // namespace bh
