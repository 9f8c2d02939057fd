#include "game/story/Obj_PlayerIntro_Vindle.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerIntro_Vindle, "sPlayerIdle_Vindle", 0, false);

}  // namespace bh
