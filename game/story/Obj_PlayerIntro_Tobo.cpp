#include "game/story/Obj_PlayerIntro_Tobo.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerIntro_Tobo, "sPlayerIdle_Tobo", 0, false);

}  // namespace bh
