/*
 * Gives the shared EyeTurret the values for the red eye.
 */
#include "game/enemies/Obj_OjoRojo.h"

namespace bh {

BH_ROOT_KIND(Obj_OjoRojo, "Spr_OjoRojo", 0, false);

const EyeColour Obj_OjoRojo::kColour{"red", 270, 45, 55, true, 1, 5};

}  // namespace bh
