/*
 * Runs the turret from its draw handler: each frame it drops the old tip light, turns toward the
 * player in range or back to rest, and in range marches a beam outward until something stops it.
 * Killing the player happens there too, so the turret acts only when drawn. LaserDirection holds
 * the beam's angle for the frame and Collided tells whether it was stopped.
 */
#include "game/mechanics/Obj_Laser.h"

#include <cmath>

#include "game/core/death.h"
#include "game/core/oParticle.h"
#include "game/core/oPlayer.h"
#include "game/mechanics/Obj_LightLaserSource.h"
#include "game/mechanics/Obj_Pinchos.h"
#include "game/mechanics/angles.h"
#include "game/mechanics/oBlockTransparent.h"
#include "game/mechanics/oParSolid.h"

namespace bh {

BH_ROOT_KIND(Obj_Laser, "Spr_Laser", 0, false);

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr Color kBeamRed{255, 0, 0};
constexpr double kBeamWidth = 2, kBeamAlpha = 0.7, kTipRadius = 4;
constexpr double kSparkSpread = 1, kSparkFan = 45;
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
    oPlayer* p = game().first<oPlayer>();
    bool inRange = p && std::hypot(p->x - x, p->y - y) < kRange;
    turnToward(inRange ? pointDirection(x, y, p->x, p->y) : StartDir);
    if (inRange) fireBeam(d, *p);
    d.self(*this);
    imageAngle = direction();
}

// Fast when far off, slowing near the target; a target straight behind
// (sine 0) does not move it at all.
void Obj_Laser::turnToward(double target) {
    // The sine takes the short way across 0: from 350 to a target of 10 the difference is -340,
    // whose sine is about 0.34, so the direction rises. At 90 degrees off the step is the full
    // kTurnRate.
    double difference = (target - direction()) * kPi / 180.0;
    setDirection(direction() + std::sin(difference) * kTurnRate);
}

void Obj_Laser::fireBeam(Draw& d, oPlayer& player) {
    Game& g = game();
    LaserDirection = direction();
    Collided = false;
    KindId solid = kindOf<oParSolid>(), clear = kindOf<oBlockTransparent>();
    KindId spikes = kindOf<Obj_Pinchos>();
    double ex = x, ey = y;
    // If nothing is hit, ex and ey keep the last sampled point, just short of kRange.
    for (int i = 0; i * kMarchStep < kRange; ++i) {
        ex = x + lengthdirX(i * kMarchStep, LaserDirection);
        ey = y + lengthdirY(i * kMarchStep, LaserDirection);
        // A transparent block at the point lets the beam through even where a solid is found.
        bool wall = g.atPoint(ex, ey, solid) && !g.atPoint(ex, ey, clear);
        // Walls and spikes are tested before the player, so they shield whoever stands behind
        // them.
        if (wall || g.atPoint(ex, ey, spikes)) {
            stopBeam(d, ex, ey);
            break;
        }
        if (g.atPoint(ex, ey, kindOf<oPlayer>())) {
            CrushDeath(player);
            // Marks the beam as stopped, so no tip light is placed on the player.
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
    // The light is set back along the beam, on the turret's side of the hit point.
    placeTipLight(px - lengthdirX(kLightBack, LaserDirection), py - lengthdirY(kLightBack, LaserDirection));
    createDust(game(), px + rng().range(-kSparkSpread, kSparkSpread), py, rng().range(-kSparkFan, kSparkFan));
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
