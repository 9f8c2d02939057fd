#include "game/story/Obj_PlayerIntro_Rask.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerIntro_Rask, "sPlayerIdle_Rask", 0, false);

}  // namespace bh
