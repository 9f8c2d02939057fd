#include "game/shell/Obj_ParentPauseMenu.h"

namespace bh {

// Drawn over the pause menu's black cover.
BH_ROOT_KIND(Obj_ParentPauseMenu, "", -20010, false);

}  // namespace bh
