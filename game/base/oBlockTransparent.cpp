#include "game/base/oBlockTransparent.h"

namespace bh {

BH_KIND(oBlockTransparent, oParSolid, "Spr_BlockTransparent", 0, false);

}  // namespace bh
