// A checkpoint flag not yet reached. Passing it (anywhere from its foot
// upward) moves the respawn marker next to it and raises the reached flag.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_CheckPointOff : public Entity {
public:
    static constexpr double kReachBelow = 32;  // how far below the flag still counts
    static constexpr int kStars = 20;

    void onUpdate() override;

private:
    bool reachedBy(const Entity& player) const;
    void reach();
};

}  // namespace bh
