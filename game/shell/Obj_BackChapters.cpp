#include "game/shell/Obj_BackChapters.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_BackChapters, "Spr_Button_Back", -20, false);

void Obj_BackChapters::onClick() { gotoExistingRoom(game(), "Room_ChapterSelector", "Obj_BackChapters"); }

}  // namespace bh
