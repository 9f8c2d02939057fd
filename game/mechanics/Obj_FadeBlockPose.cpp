#include "game/mechanics/Obj_FadeBlockPose.h"

#include "game/base/PlayerBody.h"
#include "game/mechanics/oFadeBlock.h"

namespace bh {

BH_ROOT_KIND(Obj_FadeBlockPose, "Spr_FadeBlockPose", 0, false);

void Obj_FadeBlockPose::onCreate() { visible = false; }

// The block comes back at the size it had when it faded.
void Obj_FadeBlockPose::onUpdate() {
    if (anyPlayer(game()) || blockStandsHere()) return;
    oFadeBlock* block = create<oFadeBlock>(x, y);
    block->imageXscale = imageXscale;
    block->imageYscale = imageYscale;
}

// Sleeping blocks count too: a block put to sleep far from the view is
// still there, and bringing another one each death would pile them up.
bool Obj_FadeBlockPose::blockStandsHere() const {
    const Box& here = bbox();
    for (Entity* b : game().all(kindOf<oFadeBlock>(), true))
        if (b->bbox().overlaps(here)) return true;
    return false;
}

}  // namespace bh
