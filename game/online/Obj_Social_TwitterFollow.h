// The menu's follow button: opens the studio's profile page.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_Social_TwitterFollow : public MenuButton {
protected:
    void onClick() override;
};

}  // namespace bh
