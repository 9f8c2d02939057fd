#include "game/shell/Obj_Pausa_Settings.h"

#include "game/base/globals.h"

namespace bh {

BH_KIND(Obj_Pausa_Settings, Obj_ParentPauseMenu, "Spr_Pausa_Settings", -20010, false);

// The level room is kept while the settings are open, with everything in it
// still suspended and this menu still open; the settings' back button goes
// to `ThisLvl`. While `InLevel` is 1 the menus start no music of their own.
void Obj_Pausa_Settings::onClick() {
    Globals& g = globals(game());
    g.InLevel = 1;
    g.ThisLvl = game().room().name;
    game().room().persistent = true;
    game().gotoRoom("Room_Settings");
}

}  // namespace bh
