#include "game/shell/Obj_MenuPlayTestLevel.h"

namespace bh {

BH_KIND(Obj_MenuPlayTestLevel, "", "", -20, false);

namespace {
constexpr double kHalfWidth = 180, kHalfHeight = 40;
constexpr Color kFace{40, 40, 60}, kRim{255, 255, 255};
}  // namespace

// Centred on the entity's position.
Box Obj_MenuPlayTestLevel::button() const {
    return Box{x - kHalfWidth, y - kHalfHeight, x + kHalfWidth, y + kHalfHeight};
}

void Obj_MenuPlayTestLevel::onUpdate() {
    const Input& in = input();
    if (in.mouseReleased(MouseButton::Left) && globals().CanTouch == 1 &&
        button().contains(in.mouseX(), in.mouseY()))
        game().gotoRoom("Room_C1_Lvl1");
}

void Obj_MenuPlayTestLevel::onDraw(Draw& d) {
    Box b = button();
    d.setAlpha(1);
    d.setColor(kFace);
    d.rect(b.left, b.top, b.right, b.bottom);
    d.setColor(kRim);
    d.rect(b.left, b.top, b.right, b.bottom, true);
    d.setFont("Font_Default");
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(x, y, "PLAY TEST LEVEL");
}

}  // namespace bh
