#include "game/mechanics/oBlockNoDeactivation.h"

namespace bh {

// A wall block like any other (walkers walk on walls), only never put to sleep.
BH_KIND(oBlockNoDeactivation, oBlock, "Spr_Block_C1", 0, false);

}  // namespace bh
