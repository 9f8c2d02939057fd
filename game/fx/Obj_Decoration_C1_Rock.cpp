/*
 * Freezes itself on a random frame, kept in Rock, and draws one of two depths with equal chance.
 */
#include "game/fx/Obj_Decoration_C1_Rock.h"

#include "game/fx/decoration.h"

namespace bh {

BH_ROOT_KIND(Obj_Decoration_C1_Rock, "Spr_Decoration_C1_Rock", 0, false);

static constexpr double kInFront = -70, kBehind = 80;

void Obj_Decoration_C1_Rock::onCreate() {
    Rock = stopOnRandomFrame(*this);
    // Depth is not added in fields.
    depth = rng().irange(0, 1) == 0 ? kInFront : kBehind;
}

void Obj_Decoration_C1_Rock::fields(FieldList& f) { f.add("Rock", Rock); }

}  // namespace bh
