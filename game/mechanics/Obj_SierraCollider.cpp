/*
 * Registers the bumper kind, whose contact turns a sliding Obj_Sierra round.
 */
#include "game/mechanics/Obj_SierraCollider.h"

namespace bh {

BH_ROOT_KIND(Obj_SierraCollider, "Spr_SierraCollider", 0, false);

}  // namespace bh
