#include "game/base/oBlockNoDeactivation.h"
#include "game/base/PlayerBody.h"

namespace bh {

// A wall block like any other (walkers walk on walls), only never put to sleep.
BH_KIND(oBlockNoDeactivation, oBlock, "Spr_Block_C1", 0, false);
BH_KEEP_AWAKE(oBlockNoDeactivation);

}  // namespace bh
