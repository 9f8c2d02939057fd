// A spring: launches the player, or a push block, that touches its working
// side in the direction it points (up at image angle 0, down at 180, left at
// 90, right at -90, the angle as it was placed).
#pragma once

#include "engine/game.h"

namespace bh {

class PlayerBody;
class oPushBlock;

class oSpring : public Entity {
public:
    void onCreate() override;
    void onEndUpdate() override;
    void onTimer(int slot) override;

private:
    void launchPlayer(PlayerBody& p, double dx, double dy);
    void launchBlock(oPushBlock& b, double dx, double dy);
    void bounce();
    void throwSparks();
    void reportAngleOnce();
    bool angleReported = false;
};

}  // namespace bh
