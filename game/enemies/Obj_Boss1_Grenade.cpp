#include "game/enemies/Obj_Boss1_Grenade.h"

#include "game/base/oBlock.h"
#include "game/base/oParSolid.h"
#include "game/enemies/Obj_Boss1_Body.h"
#include "game/enemies/Obj_Boss1_GrenadeParticles.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_Grenade, "Spr_Boss1_Grenade", 10, false);

void Obj_Boss1_Grenade::onCreate() {
    listenCollisions(kindOf<oBlock>());
    imageAngle = rng().range(0, 360);
    setSpeed(kSpeed);
    setDirection(rng().irange(0, 1) == 0 ? kRightward : kLeftward);
    setTimer(kFuseTimer, rng().range(kFuseMin, kFuseMax));
    const auto* body = game().first<Obj_Boss1_Body>();
    Particles = Obj_Boss1_Body::tuningFor(body ? body->Lives : Obj_Boss1_Body::kMaxLives).fragments;
}

void Obj_Boss1_Grenade::onBeginUpdate() {
    setVspeed(vspeed() + kGravity);
    imageAngle += kSpin;
}

void Obj_Boss1_Grenade::onTimer(int slot) {
    if (slot == kFuseTimer) burst();
}

void Obj_Boss1_Grenade::burst() {
    Game& g = game();
    if (Entity* body = g.first(kindOf<Obj_Boss1_Body>()))
        body->setTimer(Obj_Boss1_Body::kAttackTimer, kNextAttackAfter);
    for (int i = 0; i < Particles; ++i)
        g.create<Obj_Boss1_GrenadeParticles>(xprevious + rng().range(-kSpread, kSpread),
                                             yprevious + rng().range(-kSpread, kSpread));
    g.playSound("S_Boss1_Grenade", 3, false);
    destroy();
}

void Obj_Boss1_Grenade::onUpdate() {
    if (!Boss1BodyExists(game())) destroy();
}

// Off the wall from where the frame began, with half of its speed.
void Obj_Boss1_Grenade::onCollision(Entity& other) {
    long long now = game().frameNumber();
    if (bouncedIn == now) return;
    bouncedIn = now;
    x = xprevious;
    y = yprevious;
    moveBounce(kindOf<oParSolid>());
    setSpeed(speed() * kBounceKeeps);
}

void Obj_Boss1_Grenade::fields(FieldList& f) { f.add("Particles", Particles); }

}  // namespace bh
