#include "game/story/Obj_Trozo2Story.h"

namespace bh {

BH_ROOT_KIND(Obj_Trozo2Story, "Spr_Trozo2Story", -2, false);

}  // namespace bh
