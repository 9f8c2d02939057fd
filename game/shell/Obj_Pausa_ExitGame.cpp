#include "game/shell/Obj_Pausa_ExitGame.h"

namespace bh {

BH_KIND(Obj_Pausa_ExitGame, Obj_ParentPauseMenu, "Spr_Pausa_ExitGame", -20010, false);

// Every entity's game-end handler runs, also those the pause suspended.
void Obj_Pausa_ExitGame::onClick() { game().endProgram(); }

}  // namespace bh
