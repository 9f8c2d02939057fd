#include "game/editor/Obj_LevelEditor_Play.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelEditor_Play, "Spr_Button_LE_Play", -20, false);

void Obj_LevelEditor_Play::onClick() { gotoExistingRoom(game(), "Room_LevelEditor_Play", "Obj_LevelEditor_Play"); }

}  // namespace bh
