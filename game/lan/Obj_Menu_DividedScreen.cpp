#include "game/lan/Obj_Menu_DividedScreen.h"

#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_DividedScreen, "Spr_Button_DividedScreen", -20, false);

void Obj_Menu_DividedScreen::onClick() {
    gotoModeRoom(game(), "Room_Multiplayer_DividedScreen_Setup");
}

}  // namespace bh
