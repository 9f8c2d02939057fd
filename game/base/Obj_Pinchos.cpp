#include "game/base/Obj_Pinchos.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_Pinchos, "Spr_Pinchos", 0, false);
BH_TOUCHABLE(Obj_Pinchos, Spikes);

}  // namespace bh
