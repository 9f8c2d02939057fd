#include "game/base/oBlock.h"

namespace bh {

BH_KIND(oBlock, oParSolid, "Spr_Block_C1", 0, false);

}  // namespace bh
