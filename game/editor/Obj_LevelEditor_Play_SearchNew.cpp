#include "game/editor/Obj_LevelEditor_Play_SearchNew.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelEditor_Play_SearchNew, "Spr_Button_LE_SearchNew", -20, false);

void Obj_LevelEditor_Play_SearchNew::onClick() { gotoExistingRoom(game(), "Room_LevelEditor_Play_SearchNew", "Obj_LevelEditor_Play_SearchNew"); }

}  // namespace bh
