#include "game/story/Obj_Trozo1Story.h"

namespace bh {

BH_ROOT_KIND(Obj_Trozo1Story, "Spr_Trozo1Story", -2, false);

}  // namespace bh
