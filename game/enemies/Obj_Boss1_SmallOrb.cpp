#include "game/enemies/Obj_Boss1_SmallOrb.h"

#include "engine/maths.h"
#include "game/base/PlayerBody.h"
#include "game/base/oParSolid.h"
#include "game/enemies/Obj_Boss1_Body.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_SmallOrb, "Spr_Boss1_SmallOrb", 10, false);

void Obj_Boss1_SmallOrb::onCreate() {
    listenCollisions(kindOf<oParSolid>());
    const Entity* body = game().first(kindOf<Obj_Boss1_Body>());
    const auto& t = Obj_Boss1_Body::tuningFor(body ? static_cast<const Obj_Boss1_Body*>(body)->Lives
                                                   : Obj_Boss1_Body::kMaxLives);
    Bounces = t.orbBounces;
    Speed = t.orbSpeed;
    if (const PlayerBody* player = nearestPlayer(*this)) setDirection(pointDirection(x, y, player->x, player->y));
    setSpeed(Speed);
}

void Obj_Boss1_SmallOrb::onUpdate() {
    if (!Boss1BodyExists(game())) {
        destroy();
        return;
    }
    Boss1Kill(*this);
}

// Back to where the frame began, then the part of the motion that leads
// into the solid turns round.
void Obj_Boss1_SmallOrb::onCollision(Entity& other) {
    long long now = game().frameNumber();
    if (bouncedIn == now) return;
    if (Bounces <= 0) {
        destroy();
        return;
    }
    bouncedIn = now;
    x = xprevious;
    y = yprevious;
    if (!moveBounce(kindOf<oParSolid>())) {  // a solid that came at it: straight back
        setHspeed(-hspeed());
        setVspeed(-vspeed());
    }
    Bounces -= 1;
}

void Obj_Boss1_SmallOrb::fields(FieldList& f) {
    f.add("Bounces", Bounces);
    f.add("Speed", Speed);
}

}  // namespace bh
