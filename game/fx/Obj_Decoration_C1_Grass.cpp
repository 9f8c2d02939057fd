/*
 * Freezes itself on a random frame when created and keeps that frame's number in ran, which fields
 * lists.
 */
#include "game/fx/Obj_Decoration_C1_Grass.h"

#include "game/fx/decoration.h"

namespace bh {

BH_ROOT_KIND(Obj_Decoration_C1_Grass, "Spr_Decoration_C1_Grass", 0, false);

void Obj_Decoration_C1_Grass::onCreate() { ran = stopOnRandomFrame(*this); }

void Obj_Decoration_C1_Grass::fields(FieldList& f) { f.add("ran", ran); }

}  // namespace bh
