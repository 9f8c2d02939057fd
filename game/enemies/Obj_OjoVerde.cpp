/*
 * Holds the green eye's values for EyeTurret, which does the work.
 */
#include "game/enemies/Obj_OjoVerde.h"

namespace bh {

BH_ROOT_KIND(Obj_OjoVerde, "Spr_OjoVerde", 0, false);

const EyeColour Obj_OjoVerde::kColour{"green", 250, 40, 55, false, 0, 0};

}  // namespace bh
