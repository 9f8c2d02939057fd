/*
 * Registers the button's kind and image; ChapterButton supplies the behaviour.
 */
#include "game/shell/Obj_Chapter3.h"

namespace bh {

BH_ROOT_KIND(Obj_Chapter3, "Spr_Chapter3", -20, false);

}  // namespace bh
