/*
 * Only registers the kind; burst size and turning are constructor arguments.
 */
#include "game/mechanics/Obj_FlameThrowerRotative.h"

namespace bh {

BH_ROOT_KIND(Obj_FlameThrowerRotative, "Spr_FlameThrowerRotative", -2, false);

}  // namespace bh
