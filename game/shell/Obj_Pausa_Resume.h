// The pause menu's resume button: back into the level where it stood.
#pragma once

#include "game/shell/Obj_ParentPauseMenu.h"

namespace bh {

class Obj_Pausa_Resume : public Obj_ParentPauseMenu {
protected:
    void onClick() override;
};

}  // namespace bh
