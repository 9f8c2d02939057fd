/*
 * Registers the picture's anchor, a piece without an image of its own.
 */
#include "game/progress/Obj_Shop_DrawChar.h"

namespace bh {

BH_KIND(Obj_Shop_DrawChar, Obj_Parent_ShopChars, "", -10, false);

}  // namespace bh
