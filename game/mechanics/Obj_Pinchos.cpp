/*
 * Registers the spikes' kind, one of those Obj_Misil listens for.
 */
#include "game/mechanics/Obj_Pinchos.h"

namespace bh {

BH_ROOT_KIND(Obj_Pinchos, "Spr_Pinchos", 0, false);

}  // namespace bh
