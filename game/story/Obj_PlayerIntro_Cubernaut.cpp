#include "game/story/Obj_PlayerIntro_Cubernaut.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerIntro_Cubernaut, "sPlayerIdle_Cubernaut", 0, false);

}  // namespace bh
