#include "game/enemies/Obj_Boss1_Piece1.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_Part1, "Spr_Boss1_Piece1", 5, false);

}  // namespace bh
