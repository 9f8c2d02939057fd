#include "game/shell/Obj_Multiplayer_Button.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Multiplayer_Button, "Spr_Button_Multiplayer", -20, false);

void Obj_Multiplayer_Button::onClick() { gotoModeRoom(game(), "Room_Multiplayer"); }

}  // namespace bh
