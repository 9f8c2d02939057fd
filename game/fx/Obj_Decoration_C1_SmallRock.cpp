/*
 * Freezes itself on a random frame when created and keeps its number in Rock, which fields lists.
 */
#include "game/fx/Obj_Decoration_C1_SmallRock.h"

#include "game/fx/decoration.h"

namespace bh {

BH_ROOT_KIND(Obj_Decoration_C1_SmallRock, "Spr_Decoration_C1_SmallRock", 0, false);

void Obj_Decoration_C1_SmallRock::onCreate() { Rock = stopOnRandomFrame(*this); }

void Obj_Decoration_C1_SmallRock::fields(FieldList& f) { f.add("Rock", Rock); }

}  // namespace bh
