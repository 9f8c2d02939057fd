#include "game/shell/Obj_Back.h"

#include <cstdio>

#include "engine/diagnostics.h"
#include "game/base/globals.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Back, "Spr_Button_Back", -20, false);

void Obj_Back::onClick() {
    Globals& g = globals(game());
    if (g.InLevel != 0) {
        if (roomExists(game(), g.ThisLvl)) {
            game().gotoRoom(g.ThisLvl);
            return;
        }
        reportf(DiagLevel::Warning, "shell",
                "Obj_Back: the paused level '%s' is no room; back to the main menu\n", g.ThisLvl.c_str());
        // No paused level to go back to: the menus are the menus again, with their music.
        g.InLevel = 0;
        g.ThisLvl = "";
    }
    game().gotoRoom("Room_Menu");
}

}  // namespace bh
