#include "game/ui/Obj_SplashEffectIn.h"

namespace bh {

BH_ROOT_KIND(Obj_SplashEffectIn, "Spr_SplashEffect", -10000, false);

}  // namespace bh
