#include "game/mechanics/Obj_ThunderPort.h"

#include "game/base/PlayerBody.h"
#include "game/mechanics/lightning.h"

namespace bh {

BH_ROOT_KIND(Obj_ThunderPort, "Spr_ThunderPort", 0, false);

namespace {
constexpr int kDischargeTimer = 1;
constexpr double kChargeSpeed = 0.12;
constexpr double kBoltFrames = 12;
constexpr double kBoltRise = 10;  // the bolt leaves from the orb, above the port's centre
constexpr Color kBlue{0, 0, 255};
}  // namespace

void Obj_ThunderPort::onCreate() {
    Active = 0;
    Attack = 0;
    time = 0;
    animSpeed = kChargeSpeed;
}

// Charged: hold the full orb while it may strike.
void Obj_ThunderPort::onAnimationEnd() {
    Active = 1;
    setTimer(kDischargeTimer, kActiveFrames);
    animSpeed = 0;
    setFrame(kChargedFrame);
}

void Obj_ThunderPort::onTimer(int slot) {
    if (slot != kDischargeTimer) return;
    Active = 0;
    setFrame(0);
    animSpeed = kChargeSpeed;
}

// The strike happens as the port is drawn, so the bolt shows in the very
// frame the player dies.
void Obj_ThunderPort::onDraw(Draw& d) {
    d.self(*this);
    Color before = d.currentColor();
    d.setColor(kBlue);
    d.circle(x, y, kRingRadius, true);
    d.setColor(before);
    PlayerBody* p = nearestPlayer(*this);
    if (Active == 1 && p && distanceTo(*p) <= kReach) Attack = 1;
    if (Attack == 1 && p) {
        PointX = p->x;
        PointY = p->y;
        time = kBoltFrames;
        BurnDeath(*p);
    }
    Attack = 0;
    if (time > 0) {
        draw_lightning(d, rng(), x, y - kBoltRise, PointX, PointY, true, kBlue);
        time -= 1;
    }
}

void Obj_ThunderPort::fields(FieldList& f) {
    f.add("Active", Active);
    f.add("Attack", Attack);
    f.add("time", time);
    f.add("PointX", PointX);
    f.add("PointY", PointY);
}

}  // namespace bh
