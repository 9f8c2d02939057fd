#include "game/story/Obj_PlayerIntro_Ferrow.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerIntro_Ferrow, "sPlayerIdle_Ferrow", 0, false);

}  // namespace bh
