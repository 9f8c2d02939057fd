#include "game/enemies/Obj_Boss0_HandL.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss0_HandL, "Spr_Boss0_Hand", kBoss0HandDepth, false);

void Obj_Boss0_HandL::onCreate() {
    Boss0Hand::onCreate();
    imageXscale = -1;
}

}  // namespace bh
