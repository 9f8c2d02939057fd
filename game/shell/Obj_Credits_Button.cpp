#include "game/shell/Obj_Credits_Button.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Credits_Button, "Spr_Button_Credits", -20, false);

void Obj_Credits_Button::onClick() { gotoExistingRoom(game(), "Room_CommingSoon", "Obj_Credits_Button"); }

}  // namespace bh
