#include "game/story/Obj_BlockStart.h"

namespace bh {

BH_ROOT_KIND(Obj_BlockStart, "Spr_BlockStart", 0, false);

}  // namespace bh
