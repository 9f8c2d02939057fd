#include "game/shell/Obj_LevelEditor_Button.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelEditor_Button, "Spr_Button_LevelEditor", -20, false);

void Obj_LevelEditor_Button::onClick() { gotoModeRoom(game(), "Room_LevelEditor"); }

}  // namespace bh
