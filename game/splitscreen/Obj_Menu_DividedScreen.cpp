#include "game/splitscreen/Obj_Menu_DividedScreen.h"

#include "game/splitscreen/Obj_DividedScreen_Race.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Menu_DividedScreen, "Spr_Button_DividedScreen", -20, false);

void Obj_Menu_DividedScreen::onClick() { gotoExistingRoom(game(), kSetupRoom, "Obj_Menu_DividedScreen"); }

}  // namespace bh
