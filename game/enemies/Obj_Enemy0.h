// The walker: walks until a wall or another enemy turns it back, falls off
// ledges, and kills the player it touches, unless the player lands on it
// from above, which kills the walker and bounces the player. A falling push
// block or a turret bullet kills it too. It is never put to sleep.
#pragma once

#include "game/base/Obj_EnemyParent.h"

namespace bh {

class Obj_Enemy0 : public Obj_EnemyParent {
public:
    static constexpr double kStompAbove = 10;  // the player's y this far above the walker's is a stomp
    static constexpr double kFallMargin = 50;  // how far below the room a walker may fall

    double dir = -1;  // -1 left, 1 right (a room setting)
    double movespeed = 3, grav = 0.2;
    double hsp = 0, vsp = 0;

    void onCreate() override;
    void onUpdate() override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override {
        f.add("dir", dir, setting_range::kSign);
        f.add("movespeed", movespeed, setting_range::kSpeed);
        f.add("grav", grav, setting_range::kAcceleration);
        f.add("hsp", hsp, setting_range::kSpeed);
        f.add("vsp", vsp, setting_range::kSpeed);
    }

private:
    void turnAt(KindId k);
    void meetPlayer();
};

}  // namespace bh
