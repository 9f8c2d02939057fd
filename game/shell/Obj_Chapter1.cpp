/*
 * Registers the button's kind and image; ChapterButton supplies the behaviour.
 */
#include "game/shell/Obj_Chapter1.h"

namespace bh {

BH_ROOT_KIND(Obj_Chapter1, "Spr_Chapter1", -20, false);

}  // namespace bh
