#include "game/shell/Obj_SplashFront.h"

namespace bh {

// In front of the back splash, which it uncovers.
BH_ROOT_KIND(Obj_SplashFront, "Spr_SplashFront", -10001, false);

}  // namespace bh
