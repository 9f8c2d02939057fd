#include "game/enemies/Obj_Boss1_Piece2.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_Part2, "Spr_Boss1_Piece2", 5, false);

}  // namespace bh
