#include "game/ui/menu_button.h"

#include "game/base/globals.h"

namespace bh {

bool releasedOver(const Entity& button) {
    const Input& in = button.input();
    return in.mouseReleased(MouseButton::Left) && globals(button.game()).CanTouch == 1 &&
           button.bbox().contains(in.mouseX(), in.mouseY());
}

}  // namespace bh
