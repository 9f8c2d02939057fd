// The studio's logo: opens the studio's web site in the system's browser.
// Without an address in the build's settings it is drawn faded and does
// nothing.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_QOV : public MenuButton {
public:
    void onDraw(Draw& d) override;

protected:
    void onClick() override;
};

}  // namespace bh
