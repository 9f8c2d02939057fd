#include "game/base/Obj_SierraCollider.h"
#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_SierraCollider, "Spr_SierraCollider", 0, false);
BH_KEEP_AWAKE(Obj_SierraCollider);

}  // namespace bh
