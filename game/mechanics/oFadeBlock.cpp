#include "game/mechanics/oFadeBlock.h"

#include <algorithm>
#include <cmath>

#include "game/base/PlayerBody.h"
#include "game/mechanics/Obj_FadeBlockPose.h"

namespace bh {

BH_KIND(oFadeBlock, oParSolid, "sFadeBlock", 0, false);

namespace {
constexpr double kFadeStep = 0.1;  // opacity lost per frame: gone ten frames after the touch
}  // namespace

void oFadeBlock::onCreate() { animSpeed = 0; }

// A marker may bring a block back where a sleeping one still stands; once
// both are awake, only one of them stays.
void oFadeBlock::onBeginUpdate() {
    if (placeMeeting(x, y, kindOf<oFadeBlock>())) destroy();
}

// The block keeps stopping the player until the frame it is gone.
void oFadeBlock::onUpdate() {
    if (fade == 0 && touchedByPlayer()) fade = 1;
    if (fade != 1) return;
    imageAlpha -= kFadeStep;
    int stages = frameCount();
    frame = std::clamp(std::floor((1 - imageAlpha) * stages), 0.0, stages - 1.0);
    if (imageAlpha > kRoundingMargin) return;  // ten steps of 0.1 leave 2e-16 behind
    leaveMarker();
    destroy();
}

bool oFadeBlock::touchedByPlayer() const {
    KindId player = kindOf<PlayerBody>();
    return placeMeeting(x - 1, y, player) || placeMeeting(x + 1, y, player) ||
           placeMeeting(x, y - 1, player) || placeMeeting(x, y + 1, player);
}

// One marker per place, however often the block there fades.
void oFadeBlock::leaveMarker() {
    for (Entity* m : game().all(kindOf<Obj_FadeBlockPose>(), true))
        if (m->x == x && m->y == y) return;
    Obj_FadeBlockPose* marker = create<Obj_FadeBlockPose>(x, y);
    marker->imageXscale = imageXscale;
    marker->imageYscale = imageYscale;
}

}  // namespace bh
