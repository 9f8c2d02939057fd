// An arrow shooter: every 50 frames it lobs an arrow in the direction its
// placed rotation chooses.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_ArrowShooter : public Entity {
public:
    static constexpr int kFirstShot = 10, kReload = 50;
    void onCreate() override;
    void onTimer(int slot) override;
};

// The arrow's launch direction for a shooter placed at image rotation
// `angle`: up, a low arc to the left, down or a low arc to the right;
// any other rotation shoots to the right.
double ArrowDirectionFor(double angle);

}  // namespace bh
