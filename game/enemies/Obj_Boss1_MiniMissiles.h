// A homing mini missile from the gathering orb: it turns toward the player
// by at most 3.8 degrees a frame at 7.8 pixels a frame, lives 120 frames, is
// gone at the first solid and kills the player it touches (the boss kill).
// With nobody to chase it flies straight on.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss1_MiniMissiles : public Entity {
public:
    static constexpr double kSpeed = 7.8, kTurn = 3.8;
    static constexpr int kLifetime = 120;
    static constexpr double kStraightDown = 270;  // with nobody to aim at
    enum Timer { kLifeTimer = 0 };

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
};

}  // namespace bh
