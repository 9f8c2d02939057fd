/*
 * Joins the mouse release, the CanTouch global and the pointer position into one click test.
 */
#include "game/shell/menu_button.h"

#include "game/core/globals.h"

namespace bh {

bool releasedOver(const Entity& button) {
    const Input& in = button.input();
    return in.mouseReleased(MouseButton::Left) && globals(button.game()).CanTouch == 1 &&
           button.bbox().contains(in.mouseX(), in.mouseY());
}

}  // namespace bh
