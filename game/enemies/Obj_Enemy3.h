// The crawler: runs around the edges of blocks at 3 pixels a frame, always
// with a solid on its right-hand side (on top of a block going right it
// circles the block clockwise). It kills the player it touches and cannot
// be stomped; a falling push block or a turret bullet kills it.
#pragma once

#include "game/base/Obj_EnemyParent.h"

namespace bh {

class Obj_Enemy3 : public Obj_EnemyParent {
public:
    static constexpr double kSpeed = 3;
    void onCreate() override;
    void onUpdate() override;
    void onCollision(Entity& other) override;

private:
    bool solidToward(double dir, double distance) const;
    void turn(double dir);
    void settleOnRightHandSide();
    void faceDirection();
};

}  // namespace bh
