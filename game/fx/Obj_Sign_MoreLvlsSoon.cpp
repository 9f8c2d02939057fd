/*
 * Registers a sign that adds no behaviour to Entity.
 */
#include "game/fx/Obj_Sign_MoreLvlsSoon.h"

namespace bh {

BH_ROOT_KIND(Obj_Sign_MoreLvlsSoon, "Spr_Sign_MoreLvlsSoon", 0, false);

}  // namespace bh
