/*
 * Registers the button's kind and image; ChapterButton supplies the behaviour.
 */
#include "game/shell/Obj_Chapter4.h"

namespace bh {

BH_ROOT_KIND(Obj_Chapter4, "Spr_Chapter4", -20, false);

}  // namespace bh
