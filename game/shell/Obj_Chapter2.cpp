/*
 * Registers the button's kind and image; ChapterButton supplies the behaviour.
 */
#include "game/shell/Obj_Chapter2.h"

namespace bh {

BH_ROOT_KIND(Obj_Chapter2, "Spr_Chapter2", -20, false);

}  // namespace bh
