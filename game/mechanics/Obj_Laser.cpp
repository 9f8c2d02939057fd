#include "game/mechanics/Obj_Laser.h"

#include <cmath>

#include "engine/maths.h"
#include "game/base/Obj_Pinchos.h"
#include "game/base/PlayerBody.h"
#include "game/base/oBlockTransparent.h"
#include "game/base/oParSolid.h"
#include "game/base/oParticle.h"
#include "game/mechanics/Obj_LightLaserSource.h"

namespace bh {

BH_ROOT_KIND(Obj_Laser, "Spr_Laser", 0, false);

namespace {
constexpr Color kBeamRed{255, 0, 0};
constexpr double kBeamWidth = 2, kBeamAlpha = 0.7, kTipRadius = 4;
constexpr double kTipSparkSpread = 1, kSparkFan = 45;
}  // namespace

void Obj_Laser::onCreate() {
    StartDir = direction();
    LaserDirection = direction();
    setTimer(0, 1);
}

// The room's settings land after creation: the resting direction is taken
// again once they have.
void Obj_Laser::onTimer(int slot) {
    if (slot == 0) StartDir = direction();
}

void Obj_Laser::onDraw(Draw& d) {
    removeTipLight();  // one light per turret, whatever became of the last one
    PlayerBody* p = nearestPlayer(*this);
    bool inRange = p && std::hypot(p->x - x, p->y - y) < kRange;
    turnToward(inRange ? pointDirection(x, y, p->x, p->y) : StartDir);
    if (inRange) fireBeam(d);
    d.self(*this);
    imageAngle = direction();
}

// Fast when far off, slowing near the target; a target straight behind
// (sine 0) does not move it at all.
void Obj_Laser::turnToward(double target) {
    double difference = degToRad(target - direction());
    setDirection(direction() + std::sin(difference) * kTurnRate);
}

void Obj_Laser::fireBeam(Draw& d) {
    Game& g = game();
    LaserDirection = direction();
    Collided = false;
    KindId solid = kindOf<oParSolid>(), clear = kindOf<oBlockTransparent>();
    KindId spikes = kindOf<Obj_Pinchos>();
    double ex = x, ey = y;
    for (int i = 0; i * kMarchStep < kRange; ++i) {
        ex = x + lengthdirX(i * kMarchStep, LaserDirection);
        ey = y + lengthdirY(i * kMarchStep, LaserDirection);
        bool wall = g.atPoint(ex, ey, solid) && !g.atPoint(ex, ey, clear);
        if (wall || g.atPoint(ex, ey, spikes)) {
            stopBeam(d, ex, ey);
            break;
        }
        if (auto* hit = static_cast<PlayerBody*>(g.atPoint(ex, ey, kindOf<PlayerBody>()))) {
            CrushDeath(*hit);
            Collided = true;
            break;
        }
    }
    d.setColor(kBeamRed);
    d.setAlpha(kBeamAlpha);
    d.line(x, y, ex, ey, kBeamWidth);
    d.setAlpha(1);
    d.circle(ex, ey, kTipRadius);
    d.setColor(kWhite);
    // Where nothing stopped the beam its far end still burns.
    if (!Collided) placeTipLight(ex, ey);
}

void Obj_Laser::stopBeam(Draw& d, double px, double py) {
    d.setColor(kBeamRed);
    d.setAlpha(1);
    d.circle(px, py, kTipRadius);
    placeTipLight(px - lengthdirX(kLightBack, LaserDirection), py - lengthdirY(kLightBack, LaserDirection));
    createDust(game(), px + rng().range(-kTipSparkSpread, kTipSparkSpread), py,
               rng().range(-kSparkFan, kSparkFan));
    Collided = true;
}

void Obj_Laser::placeTipLight(double px, double py) {
    removeTipLight();
    // Keeps the id, not a pointer, since the light may be gone by the next lookup; 0 means none.
    tipLight = create<Obj_LightLaserSource>(px, py)->id;
}

void Obj_Laser::removeTipLight() {
    if (tipLight == 0) return;
    if (Entity* light = game().byId(tipLight)) light->destroy();
    tipLight = 0;
}

}  // namespace bh
