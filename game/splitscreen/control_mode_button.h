// What the set-up's two mode buttons share: a click chooses the control
// mode, and both buttons leave as soon as a mode is chosen.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class ControlModeButton : public MenuButton {
public:
    void onBeginUpdate() override;

protected:
    void onClick() override;
    virtual const char* mode() const = 0;
};

}  // namespace bh
