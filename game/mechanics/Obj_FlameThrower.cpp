/*
 * Only registers the kind; the bursts come from the FlameThrower base.
 */
#include "game/mechanics/Obj_FlameThrower.h"

namespace bh {

BH_ROOT_KIND(Obj_FlameThrower, "Spr_FlameThrower", -2, false);

}  // namespace bh
