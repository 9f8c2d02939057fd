#include "game/shell/Obj_SplashBack.h"

namespace bh {

BH_ROOT_KIND(Obj_SplashBack, "Spr_SplashBack", -10000, false);

}  // namespace bh
