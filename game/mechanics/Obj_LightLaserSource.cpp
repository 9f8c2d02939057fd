#include "game/mechanics/Obj_LightLaserSource.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_LightLaserSource, "Spr_LightLaserSource", 0, false);
BH_TOUCHABLE(Obj_LightLaserSource, LaserTip);

}  // namespace bh
