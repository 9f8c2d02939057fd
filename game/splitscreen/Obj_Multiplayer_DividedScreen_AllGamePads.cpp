#include "game/splitscreen/Obj_Multiplayer_DividedScreen_AllGamePads.h"

namespace bh {

BH_ROOT_KIND(Obj_Multiplayer_DividedScreen_AllGamePads, "Spr_Button_AllGamePads", -20, false);

}  // namespace bh
