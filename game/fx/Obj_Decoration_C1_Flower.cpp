#include "game/fx/Obj_Decoration_C1_Flower.h"

#include <vector>

#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_Decoration_C1_Flower, "Spr_Decoration_C1_Flower_Pink", 0, false);

static constexpr double kSwaySpeed = 0.35;
static constexpr int kFirstWrapTimer = 0;

void Obj_Decoration_C1_Flower::onCreate() {
    static const std::vector<std::string> colours = {"LightPink", "Pink", "Yellow", "Red"};
    col = rng().choose(colours);
    setSprite("Spr_Decoration_C1_Flower_" + col);
    frame = 0;
    animSpeed = 0;
    CanMove = true;
    Animating = false;
    IsRight = false;
}

void Obj_Decoration_C1_Flower::onUpdate() {
    auto* player = playerAt(*this, x, y);
    if (!player) {
        CanMove = true;
        return;
    }
    if (CanMove && !Animating) sway(player->facing);
}

// The sway runs through the image forward for a player facing left and
// backward for one facing right, so the flower bends the way it is pushed.
void Obj_Decoration_C1_Flower::sway(int playerFacing) {
    if (playerFacing == PlayerBody::LEFT) {
        animSpeed = kSwaySpeed;
    } else if (playerFacing == PlayerBody::RIGHT) {
        // Running backward from frame 0 wraps at once; that wrap is not the
        // end of the sway.
        animSpeed = -kSwaySpeed;
        IsRight = true;
        setTimer(kFirstWrapTimer, 2);
    }
    CanMove = false;
    Animating = true;
}

void Obj_Decoration_C1_Flower::onTimer(int slot) {
    if (slot == kFirstWrapTimer) IsRight = false;
}

void Obj_Decoration_C1_Flower::onAnimationEnd() {
    if (IsRight) return;
    Animating = false;
    animSpeed = 0;
    frame = 0;
}

void Obj_Decoration_C1_Flower::fields(FieldList& f) {
    f.add("col", col);
    f.add("CanMove", CanMove);
    f.add("Animating", Animating);
    f.add("IsRight", IsRight);
}

}  // namespace bh
