#include "game/shell/Obj_OnePlayer_Button.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_OnePlayer_Button, "Spr_Button_OnePlayer", -20, false);

void Obj_OnePlayer_Button::onClick() {
    gotoExistingRoom(game(), "Room_ChapterSelector", "Obj_OnePlayer_Button");
}

}  // namespace bh
