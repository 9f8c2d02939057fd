#include "game/enemies/Obj_Boss0_HandR.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss0_HandR, "Spr_Boss0_Hand", kBoss0HandDepth, false);

void Obj_Boss0_HandR::onCreate() {
    Boss0Hand::onCreate();
    imageXscale = 1;
}

}  // namespace bh
