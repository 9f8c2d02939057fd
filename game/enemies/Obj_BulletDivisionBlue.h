// A fragment of a blue eye's bullet: it flies up and falls back, and still
// kills the player it lands on. Solids, saws and lava end it, as do leaving
// the view or the room and the player's absence.
#pragma once

#include "engine/game.h"
#include "game/mechanics/projectile.h"

namespace bh {

class Obj_BulletDivisionBlue : public Entity {
public:
    static constexpr double kGravity = 0.3;
    static constexpr int kDust = 25;
    void onCreate() override;
    void onUpdate() override;
    void onEndUpdate() override;
    void onCollision(Entity& other) override;

private:
    ViewExit view;
};

}  // namespace bh
