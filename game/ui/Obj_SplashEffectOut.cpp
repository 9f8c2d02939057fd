#include "game/ui/Obj_SplashEffectOut.h"

namespace bh {

BH_ROOT_KIND(Obj_SplashEffectOut, "Spr_SplashEffect", -10000, false);

}  // namespace bh
