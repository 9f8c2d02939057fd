/*
 * A repeating timer creates an arrow, aims it by the shooter's rotation and rearms itself.
 */
#include "game/mechanics/Obj_ArrowShooter.h"

#include "game/mechanics/Obj_Arrow.h"
#include "game/mechanics/projectile.h"

namespace bh {

BH_ROOT_KIND(Obj_ArrowShooter, "Spr_ArrowShooter", -1, false);

namespace {
struct Aim {
    double rotation, arrow;
};
// Rotations are matched exactly, so quarter turns are listed in both forms: 90 and -270 both give
// 160, while 45 falls through to the default 0.
constexpr Aim kAims[] = {{0, 90},    {360, 90},   {90, 160}, {-270, 160},
                         {180, 270}, {-180, 270}, {270, 20}, {-90, 20}};
constexpr double kDefaultDirection = 0;
}  // namespace

double ArrowDirectionFor(double angle) {
    for (const Aim& a : kAims)
        if (a.rotation == angle) return a.arrow;
    return kDefaultDirection;
}

void Obj_ArrowShooter::onCreate() { setTimer(0, kFirstShot); }

void Obj_ArrowShooter::onTimer(int slot) {
    if (slot != 0) return;
    Obj_Arrow* arrow = create<Obj_Arrow>(x, y);
    // The arrow already has its speed from its own creation; this only turns it.
    arrow->setDirection(ArrowDirectionFor(imageAngle));
    // Only shooters the player can see are heard.
    if (InView(*this)) game().playSound("S_ArrowShot", 3, false);
    setTimer(0, kReload);
}

}  // namespace bh
