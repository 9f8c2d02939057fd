// What the two volley orbs share: each follows its path of the room from the
// hand it left to the point above the head, and there joins the gathering
// orb (or starts it, when it is the first to arrive).
#pragma once

#include "engine/game.h"

namespace bh {

class Boss1VolleyOrb : public Entity {
public:
    static constexpr double kSpeed = 8;

    void onCreate() override;
    void onUpdate() override;
    void onPathEnd() override;

protected:
    virtual const char* pathName() const = 0;
};

// Whether a volley orb is still on its way to the gathering orb.
bool Boss1VolleyOrbsFlying(const Game& g);

}  // namespace bh
