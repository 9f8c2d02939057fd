#include "game/fx/Obj_RiachueloWaterParticle.h"
#include "game/base/PlayerBody.h"

#include <cstdio>
#include <utility>

#include "engine/diagnostics.h"

namespace bh {

BH_ROOT_KIND(Obj_RiachueloWaterParticle, "Spr_BrookWater", -21, false);
BH_KEEP_AWAKE(Obj_RiachueloWaterParticle);

static constexpr double kPathSpeed = 5;

static bool hasPath(Game& g, const char* name) {
    const PathData* p = g.path(name);
    return p && !p->points.empty();
}

// Either branch of the brook with equal chance; the other one when the room
// has only one of them; nullptr when it has neither.
static const char* pickBrookPath(Game& g) {
    const char* main = "PathRiachuelo";
    const char* branch = "PathRiachueloDesvio";
    if (g.rng.irange(0, 1) == 1) std::swap(main, branch);
    if (hasPath(g, main)) return main;
    if (hasPath(g, branch)) return branch;
    return nullptr;
}

void Obj_RiachueloWaterParticle::onCreate() {
    double s = rng().range(1, 1.4);
    imageXscale = s;
    imageYscale = s;
    imageAlpha = 0.6;
    const char* path = pickBrookPath(game());
    if (!path) {
        reportf(DiagLevel::Warning, "fx",
                "Obj_RiachueloWaterParticle: room %s has neither PathRiachuelo nor "
                "PathRiachueloDesvio; no brook water\n",
                game().room().name.c_str());
        destroy();
        return;
    }
    // The path's points are room coordinates: the fleck starts at the
    // brook's source wherever it was made.
    pathStart(path, kPathSpeed, PathEnd::Stop, true);
}

void Obj_RiachueloWaterParticle::onUpdate() { imageAngle = direction(); }

void Obj_RiachueloWaterParticle::onPathEnd() { destroy(); }

}  // namespace bh
