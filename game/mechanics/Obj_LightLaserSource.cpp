/*
 * Registers the tip's kind and sprite; its handlers sit inline in the class.
 */
#include "game/mechanics/Obj_LightLaserSource.h"

namespace bh {

BH_ROOT_KIND(Obj_LightLaserSource, "Spr_LightLaserSource", 0, false);

}  // namespace bh
