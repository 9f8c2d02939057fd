#include "game/editor/Obj_LevelEditor_Create.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelEditor_Create, "Spr_Button_LE_Create", -20, false);

void Obj_LevelEditor_Create::onClick() { gotoExistingRoom(game(), "Room_LevelEditor_Create", "Obj_LevelEditor_Create"); }

}  // namespace bh
