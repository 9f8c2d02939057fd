/*
 * Registers the imageless parent kind through which the shop pages remove their character pieces.
 */
#include "game/progress/Obj_Parent_ShopChars.h"

namespace bh {

BH_ROOT_KIND(Obj_Parent_ShopChars, "", 0, false);

}  // namespace bh
