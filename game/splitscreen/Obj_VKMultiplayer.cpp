#include "game/splitscreen/Obj_VKMultiplayer.h"

#include "game/core/gamepad.h"

namespace bh {

BH_ROOT_KIND(Obj_VKMultiplayer, "", 0, false);

void Obj_VKMultiplayer::onDrawOverlay(Draw& d) { Scr_AndroidVK(game(), d); }

}  // namespace bh
