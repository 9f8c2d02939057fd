#include "game/enemies/Obj_Boss1_MiniMissiles.h"

#include "engine/maths.h"
#include "game/base/PlayerBody.h"
#include "game/base/oParSolid.h"
#include "game/enemies/Obj_Boss1_Body.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_MiniMissiles, "Spr_Boss1_MiniMissile", 9, false);

void Obj_Boss1_MiniMissiles::onCreate() {
    setTimer(kLifeTimer, kLifetime);
    const PlayerBody* player = nearestPlayer(*this);
    setDirection(player ? pointDirection(x, y, player->x, player->y) : kStraightDown);
    setSpeed(kSpeed);
    imageAngle = direction();
}

void Obj_Boss1_MiniMissiles::onTimer(int slot) {
    if (slot == kLifeTimer) destroy();
}

void Obj_Boss1_MiniMissiles::onUpdate() {
    if (!Boss1BodyExists(game())) {
        destroy();
        return;
    }
    if (const PlayerBody* player = nearestPlayer(*this)) {
        setDirection(angle_rotate(direction(), pointDirection(x, y, player->x, player->y), kTurn));
        setSpeed(kSpeed);
    }
    imageAngle = direction();
    if (Boss1Kill(*this)) return;
    if (placeMeeting(x, y, kindOf<oParSolid>())) destroy();
}

}  // namespace bh
