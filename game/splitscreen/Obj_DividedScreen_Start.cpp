#include "game/splitscreen/Obj_DividedScreen_Start.h"

namespace bh {

BH_ROOT_KIND(Obj_DividedScreen_Start, "Spr_Respawn", 0, false);

}  // namespace bh
