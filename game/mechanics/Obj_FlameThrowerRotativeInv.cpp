/*
 * Only registers the kind under its own sprite; no behaviour here.
 */
#include "game/mechanics/Obj_FlameThrowerRotativeInv.h"

namespace bh {

BH_ROOT_KIND(Obj_FlameThrowerRotativeInv, "Spr_FlameThrowerRotativeInv", -2, false);

}  // namespace bh
