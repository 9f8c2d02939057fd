/*
 * Supplies the blue eye's settings; the behaviour comes from EyeTurret.
 */
#include "game/enemies/Obj_OjoAzul.h"

namespace bh {

BH_ROOT_KIND(Obj_OjoAzul, "Spr_OjoAzul", 0, false);

const EyeColour Obj_OjoAzul::kColour{"blue", 240, 55, 60, true, 2, 0};

}  // namespace bh
