#include "game/mechanics/oPushBlock.h"

namespace bh {

BH_KIND(oPushBlock, "oParSolid", "Spr_PushBlock", 0, false);

}  // namespace bh
