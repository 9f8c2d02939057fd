#include "game/splitscreen/control_mode_button.h"

#include "game/base/globals.h"

namespace bh {

void ControlModeButton::onBeginUpdate() {
    if (!globals(game()).Controls.empty()) destroy();
}

void ControlModeButton::onClick() { globals(game()).Controls = mode(); }

}  // namespace bh
