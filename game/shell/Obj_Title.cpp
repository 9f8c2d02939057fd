#include "game/shell/Obj_Title.h"

namespace bh {

BH_ROOT_KIND(Obj_Title, "Spr_Title", -20, false);

namespace {
constexpr int kFadeTimer = 0;
constexpr double kSwingStep = 0.05, kFullSwing = 5, kFadeStep = 0.009;
}  // namespace

void Obj_Title::onCreate() {
    swingingDown = true;
    swingLeft = kFullSwing / 2;  // starts upright, half way through a swing
    fading = false;
    setTimer(kFadeTimer, 180);
}

void Obj_Title::onTimer(int slot) {
    if (slot == kFadeTimer) fading = true;
}

void Obj_Title::onUpdate() {
    imageAngle += swingingDown ? -kSwingStep : kSwingStep;
    swingLeft -= kSwingStep;
    if (swingLeft <= kRoundingMargin) {  // the margin keeps rounding from adding a step
        swingLeft = kFullSwing;
        swingingDown = !swingingDown;
    }
    if (fading) {
        imageAlpha -= kFadeStep;
        if (imageAlpha < 0) destroy();
    }
}

void Obj_Title::fields(FieldList& f) {
    f.add("swingingDown", swingingDown);
    f.add("swingLeft", swingLeft);
    f.add("fading", fading);
}

}  // namespace bh
