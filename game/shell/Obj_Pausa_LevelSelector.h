// The pause menu's button out to the chapter selector: the level is left
// (it starts afresh when entered again) and the menu music takes over.
#pragma once

#include "game/shell/Obj_ParentPauseMenu.h"

namespace bh {

class Obj_Pausa_LevelSelector : public Obj_ParentPauseMenu {
protected:
    void onClick() override;
};

}  // namespace bh
