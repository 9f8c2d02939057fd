/*
 * Draws the flag with its text, which rises on each update while still visible; timer 0, set on
 * creation, later lets it fade as well.
 */
#include "game/core/Obj_CheckPointOn.h"

namespace bh {

BH_ROOT_KIND(Obj_CheckPointOn, "Spr_CheckPointOn", 10, false);

// From alpha 1 the fade takes 29 updates: 28 steps leave 0.02, and the next goes below zero, which
// ends both rise and drawing.
static constexpr double kTextRise = 0.5, kTextFade = 0.035;
static constexpr int kTextHoldFrames = 20;

void Obj_CheckPointOn::onCreate() {
    animSpeed = 0.15;
    textX = x + 16;
    textY = y - 5;
    textAlpha = 1;
    setTimer(0, kTextHoldFrames);
}

void Obj_CheckPointOn::onBeginUpdate() {
    if (textAlpha <= 0) return;
    textY -= kTextRise;
    if (textFading) textAlpha -= kTextFade;
}

void Obj_CheckPointOn::onTimer(int slot) {
    if (slot == 0) textFading = true;
}

void Obj_CheckPointOn::onDraw(Draw& d) {
    if (textAlpha > 0) {
        d.setColor(kWhite);
        d.setAlpha(textAlpha);
        d.setAlign(HAlign::Center, VAlign::Middle);
        d.text(textX, textY, "CHECKPOINT");
        d.setAlpha(1);
    }
    d.self(*this);
}

void Obj_CheckPointOn::fields(FieldList& f) {
    f.add("textY", textY);
    f.add("textAlpha", textAlpha);
}

}  // namespace bh
