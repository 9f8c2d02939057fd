#include "game/enemies/Obj_Boss1_Piece0.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_Part0, "Spr_Boss1_Piece0", 5, false);

}  // namespace bh
