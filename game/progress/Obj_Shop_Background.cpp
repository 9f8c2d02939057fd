/*
 * Registers the board whose position shopLayout reads as the shop's anchor.
 */
#include "game/progress/Obj_Shop_Background.h"

namespace bh {

BH_ROOT_KIND(Obj_Shop_Background, "Spr_Shop_Background", 10, false);

}  // namespace bh
