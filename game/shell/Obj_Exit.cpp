/*
 * Ends the program on a click, without asking first.
 */
#include "game/shell/Obj_Exit.h"

namespace bh {

BH_ROOT_KIND(Obj_Exit, "Spr_Button_Exit", -20, false);

void Obj_Exit::onClick() { game().endProgram(); }

}  // namespace bh
