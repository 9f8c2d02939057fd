// The pause menu's exit button: ends the game, as the main menu's exit does.
#pragma once

#include "game/shell/Obj_ParentPauseMenu.h"

namespace bh {

class Obj_Pausa_ExitGame : public Obj_ParentPauseMenu {
protected:
    void onClick() override;
};

}  // namespace bh
