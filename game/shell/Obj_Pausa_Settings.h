// The pause menu's settings button: the settings screen, whose back button
// returns to this level, still paused, exactly as it was.
#pragma once

#include "game/shell/Obj_ParentPauseMenu.h"

namespace bh {

class Obj_Pausa_Settings : public Obj_ParentPauseMenu {
protected:
    void onClick() override;
};

}  // namespace bh
