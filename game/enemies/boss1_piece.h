// What the three pieces of the broken boss share: thrown out (two in three
// upward), they spin, fall, bounce off walls keeping part of their speed,
// and after 30 to 35 frames fade away.
#pragma once

#include "engine/game.h"

namespace bh {

class Boss1Piece : public Entity {
public:
    static constexpr double kGravity = 1, kSpin = 5, kFade = 0.1, kGoneBelow = 0.25;
    enum Timer { kFadeTimer = 0 };

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onCollision(Entity& other) override;

protected:
    // The part of its speed a bounce leaves it.
    virtual double bounceKeeps() const = 0;

private:
    bool fading = false;
    long long bouncedIn = -1;
};

}  // namespace bh
