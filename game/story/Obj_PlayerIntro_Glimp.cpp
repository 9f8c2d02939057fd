#include "game/story/Obj_PlayerIntro_Glimp.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerIntro_Glimp, "sPlayerIdle_Glimp", 0, false);

}  // namespace bh
