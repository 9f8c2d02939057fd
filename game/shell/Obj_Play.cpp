#include "game/shell/Obj_Play.h"

#include "game/base/globals.h"

namespace bh {

BH_ROOT_KIND(Obj_Play, "Spr_Play", -20, false);

namespace {
constexpr double kPulseStep = 0.005, kSmallest = 1,
                 kLargest = 1.2;  // the margin keeps rounding from adding a step
}  // namespace

void Obj_Play::onUpdate() {
    pulse();
    if (input().mouseReleased(MouseButton::Left) && globals(game()).CanTouch == 1)
        game().gotoRoom("Room_Menu");
}

void Obj_Play::pulse() {
    if (growing) {
        scale += kPulseStep;
        if (scale >= kLargest - kRoundingMargin) growing = false;
    } else {
        scale -= kPulseStep;
        if (scale <= kSmallest + kRoundingMargin) growing = true;
    }
    imageXscale = scale;
    imageYscale = scale;
}

void Obj_Play::fields(FieldList& f) {
    f.add("scale", scale);
    f.add("growing", growing);
}

}  // namespace bh
