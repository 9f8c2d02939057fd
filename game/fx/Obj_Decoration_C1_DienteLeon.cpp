#include "game/fx/Obj_Decoration_C1_DienteLeon.h"

#include "game/base/PlayerBody.h"
#include "game/fx/Obj_Particle_DienteLeon.h"

namespace bh {

BH_ROOT_KIND(Obj_Decoration_C1_DienteLeon, "Spr_Decoration_C1_DienteLeon", 0, false);

static constexpr int kFullFrame = 0, kBareFrame = 1;
static constexpr int kSeeds = 15;
static constexpr double kSeedHeadAbove = 17;  // from the foot of the stalk

void Obj_Decoration_C1_DienteLeon::onCreate() {
    frame = kFullFrame;
    animSpeed = 0;
    HasLeaves = true;
}

void Obj_Decoration_C1_DienteLeon::onBeginUpdate() {
    if (!HasLeaves || !placeMeeting(x, y, kindOf<PlayerBody>())) return;
    for (int i = 0; i < kSeeds; ++i) create<Obj_Particle_DienteLeon>(x, y - kSeedHeadAbove);
    frame = kBareFrame;
    HasLeaves = false;
}

void Obj_Decoration_C1_DienteLeon::fields(FieldList& f) { f.add("HasLeaves", HasLeaves); }

}  // namespace bh
