#include "game/shell/Obj_Pausa_Resume.h"

#include "game/shell/Obj_Pausa.h"

namespace bh {

BH_KIND(Obj_Pausa_Resume, Obj_ParentPauseMenu, "Spr_Pausa_Resume", -20010, false);

void Obj_Pausa_Resume::onClick() { resumeFromPause(game()); }

}  // namespace bh
