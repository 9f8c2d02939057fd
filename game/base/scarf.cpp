#include "game/base/scarf.h"

#include <cmath>

#include "game/base/PlayerBody.h"
#include "game/base/pixel_mover.h"

namespace bh {

void ScarfCreate(PlayerBody& p) {
    if (!p.HasScarf) return;
    p.trail = TrailCreate(4, p.x, p.y);
    p.scarfW1 = 3;
    p.scarfW2 = 2;
    p.scarfA1 = p.scarfA2 = 1;
}

void ScarfEndUpdate(PlayerBody& p) {
    if (!p.HasScarf) return;
    double driftX = -Sign(p.h), driftY = -Sign(p.v);
    double scatterX = 4, scatterY = 0;
    if (std::fabs(p.h) > std::fabs(p.v)) scatterX = 0, scatterY = 4;
    if (std::fabs(p.v) < p.jumpHeight * 0.5 && p.h == 0) {
        // Hanging loose: the scarf blows out behind the player.
        driftX = -p.facing * (p.v != 0 ? 2 : 5);
        driftY = 0;
        scatterX = 0;
        scatterY = 2;
    }
    TrailUpdate(p.trail, p.x + p.facing, p.y);
    TrailDrift(p.trail, driftX, driftY);
    TrailScatter(p.trail, p.rng(), scatterX, scatterY);
}

void ScarfDraw(PlayerBody& p, Draw& d) {
    if (!p.HasScarf) return;
    TrailDraw(d, p.trail, p.scarfW1, p.scarfW2, p.ScarfCol, p.ScarfCol, p.imageAlpha, p.imageAlpha);
}

void ScarfBreak(PlayerBody& p) {
    if (p.HasScarf) TrailAddNull(p.trail);
}

}  // namespace bh
