#include "game/enemies/Obj_Enemy3.h"

#include <cmath>

#include "engine/maths.h"
#include "game/base/PlayerBody.h"
#include "game/base/oParSolid.h"
#include "game/base/pixel_mover.h"
#include "game/enemies/Obj_BulletTurret.h"
#include "game/mechanics/oPushBlock.h"

namespace bh {

BH_KIND(Obj_Enemy3, Obj_EnemyParent, "Spr_Enemy3", 0, false);
BH_PLACED_LIMIT(Obj_Enemy3, kMostMoversOfAKind);

namespace {
constexpr double kRightHand = -90, kLeftTurn = 90;
}  // namespace

// With a wall at its left it starts to the right, otherwise to the left.
void Obj_Enemy3::onCreate() {
    animSpeed = 0.2;
    setSpeed(kSpeed);
    if (!placeMeeting(x - 1, y, solidKind())) setDirection(180);
    faceDirection();
    listenCollisions(kindOf<oPushBlock>());
    listenCollisions(kindOf<Obj_BulletTurret>());
}

void Obj_Enemy3::onUpdate() {
    double d = direction();
    if (!solidToward(d + kRightHand, speed() + 1)) {
        // Past the edge of its surface: round the corner onto the next face.
        turn(d + kRightHand);
        x += lengthdirX(speed(), direction());
        y += lengthdirY(speed(), direction());
        settleOnRightHandSide();
    } else if (solidToward(d, speed())) {
        // A wall ahead: climb it.
        turn(d + kLeftTurn);
        settleOnRightHandSide();
    }
    faceDirection();
    if (auto* p = playerAt(*this, x, y)) CrushDeath(*p);
}

bool Obj_Enemy3::solidToward(double dir, double distance) const {
    return placeMeeting(x + lengthdirX(distance, dir), y + lengthdirY(distance, dir), solidKind());
}

void Obj_Enemy3::turn(double dir) {
    setDirection(dir);  // wrapped into 0..360, so a crawler going down reads 270
    faceDirection();
}

// Up to one step toward its new right-hand side, stopping against the solid.
void Obj_Enemy3::settleOnRightHandSide() {
    double side = direction() + kRightHand;
    double dx = lengthdirX(speed(), side), dy = lengthdirY(speed(), side);
    if (dx != 0) MoveUntilMeeting(*this, Sign(dx), 0, std::fabs(dx), solidKind());
    else MoveUntilMeeting(*this, 0, Sign(dy), std::fabs(dy), solidKind());
}

// The image turns with it on each of the four sides of a block.
void Obj_Enemy3::faceDirection() {
    double d = direction();
    if (d == 0 || d == 90 || d == 180 || d == 270) imageAngle = d;
}

// A push block coming down on it kills it; one against its side does not.
void Obj_Enemy3::onCollision(Entity& other) {
    if (!alive()) return;
    if (other.isA(kindOf<oPushBlock>())) {
        if (FallsOnto(other, *this)) EnemyDeath(*this);
        return;
    }
    EnemyDeath(*this);
}

}  // namespace bh
