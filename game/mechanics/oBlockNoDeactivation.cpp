#include "game/mechanics/oBlockNoDeactivation.h"

namespace bh {

BH_KIND(oBlockNoDeactivation, "oParSolid", "Spr_Block_C1", 0, false);

}  // namespace bh
