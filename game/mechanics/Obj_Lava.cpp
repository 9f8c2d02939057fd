/*
 * Registers the lava body's kind and sprite; it adds no handlers.
 */
#include "game/mechanics/Obj_Lava.h"

namespace bh {

BH_ROOT_KIND(Obj_Lava, "Spr_Lava", -1, false);

}  // namespace bh
