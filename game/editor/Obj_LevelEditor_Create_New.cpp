#include "game/editor/Obj_LevelEditor_Create_New.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelEditor_Create_New, "Spr_Button_LE_New", -20, false);

void Obj_LevelEditor_Create_New::onClick() { gotoExistingRoom(game(), "Room_LevelEditor_Create_SetUp", "Obj_LevelEditor_Create_New"); }

}  // namespace bh
