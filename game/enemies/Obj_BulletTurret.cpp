#include "game/enemies/Obj_BulletTurret.h"
#include "game/base/PlayerBody.h"

#include "game/base/Obj_EnemyParent.h"
#include "game/base/oParSolid.h"
#include "game/enemies/Obj_BulletDivisionBlue.h"
#include "game/mechanics/Obj_Lava.h"
#include "game/mechanics/Obj_LavaUP.h"
#include "game/mechanics/Obj_Sierra.h"

namespace bh {

BH_ROOT_KIND(Obj_BulletTurret, "Spr_BulletTurret", 0, false);
BH_TOUCHABLE(Obj_BulletTurret, TurretBullet);

namespace {

struct ColourShot {
    const char* col;
    double speed;
    const char* image;  // nullptr: the bullet's own
};
constexpr ColourShot kShots[] = {
    {"green", 10, nullptr}, {"red", 8, "Spr_OjoRojoBullet"}, {"blue", 9, "Spr_OjoAzulBullet"}};

struct Fragment {
    double h, v;
};
constexpr Fragment kFragments[] = {{-2.5, -6}, {0, -7.5}, {2.5, -6}};

}  // namespace

void ListenForShotStoppers(Entity& shot) {
    for (KindId k : {kindOf<oParSolid>(), kindOf<Obj_Sierra>(), kindOf<Obj_Lava>(), kindOf<Obj_LavaUP>()})
        shot.listenCollisions(k);
}

void Obj_BulletTurret::onCreate() {
    setTimer(0, 1);
    listenCollisions(kindOf<PlayerBody>());
    listenCollisions(kindOf<Obj_EnemyParent>());
    ListenForShotStoppers(*this);
}

void Obj_BulletTurret::onTimer(int slot) {
    if (slot != 0) return;
    for (const ColourShot& s : kShots) {
        if (col != s.col) continue;
        setSpeed(s.speed);
        if (s.image) setSprite(s.image);
    }
}

void Obj_BulletTurret::onUpdate() {
    if (!anyPlayer(game())) destroy();
}

void Obj_BulletTurret::onEndUpdate() {
    if (view.left(*this) || OutsideRoom(*this)) destroy();
}

// Each side of a contact does its own half: the player's contact kills the
// player, a walker's or crawler's kills it; the bullet only ends itself.
void Obj_BulletTurret::onCollision(Entity& other) {
    if (!alive()) return;
    if (other.isA(kindOf<PlayerBody>())) {
        destroy();
        return;
    }
    if (!other.isA(kindOf<Obj_EnemyParent>())) BurstIntoDust(*this, kDust);
    splitIfBlue();
    destroy();
}

// The fragments start where the bullet was before it moved into what it
// hit, so they are not born inside a wall.
void Obj_BulletTurret::splitIfBlue() {
    if (col != "blue") return;
    for (const Fragment& f : kFragments) {
        Entity* piece = create<Obj_BulletDivisionBlue>(xprevious, yprevious);
        piece->setHspeed(f.h);
        piece->setVspeed(f.v);
    }
}

}  // namespace bh
