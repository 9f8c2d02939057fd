#include "game/story/Obj_PlayerIntro_Lumvik.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerIntro_Lumvik, "sPlayerIdle_Lumvik", 0, false);

}  // namespace bh
