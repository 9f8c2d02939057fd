#include "game/mechanics/oBlockTransparent.h"

namespace bh {

BH_KIND(oBlockTransparent, "oParSolid", "Spr_Block_C1", 0, false);

}  // namespace bh
