#include "game/base/Obj_Oil.h"

namespace bh {

BH_ROOT_KIND(Obj_Oil, "Spr_Oil", 0, false);

}  // namespace bh
