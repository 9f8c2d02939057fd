#include "game/splitscreen/Obj_Multiplayer_DividedScreen_OneKeyboard.h"

namespace bh {

BH_ROOT_KIND(Obj_Multiplayer_DividedScreen_OneKeyboard, "Spr_Button_OneKeyboard", -20, false);

}  // namespace bh
