#include "game/base/oParSolid.h"

namespace bh {

BH_ROOT_KIND(oParSolid, "Spr_Block_C1", 0, false);

}  // namespace bh
