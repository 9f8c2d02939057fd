#include "game/shell/menu_button.h"

namespace bh {

bool releasedOver(const Entity& button) {
    const Input& in = button.input();
    return in.mouseReleased(MouseButton::Left) && button.globals().CanTouch == 1 &&
           button.bbox().contains(in.mouseX(), in.mouseY());
}

void MenuButton::onUpdate() {
    if (releasedOver(*this) && acceptsClick()) onClick();
}

}  // namespace bh
