// The camera the level view follows: it trails the player inside a dead
// zone, shakes on impacts and can turn the picture upside down.
#pragma once

#include "engine/game.h"

namespace bh {

class oCamera : public Entity {
public:
    double screenShake = 0;  // 1 while shaking
    double Turned = 0;       // 1 while the picture is upside down
    void onCreate() override;
    // Keeps the camera's centre in the dead zone around the player. The
    // player calls it at the end of its own end update, so the camera always
    // uses the position of the same frame, whichever of the two is older
    // (after a respawn the player is younger than the camera).
    void follow(const Entity& player);
    // Shake and turn: the view's angle.
    void onEndUpdate() override;
    void onTimer(int slot) override;
    void fields(FieldList& f) override;
};

// Every shaker does the same: camera timer 0 = 8 frames, shaking on.
void shakeCamera(Game& g);
// A player's creation step: make the camera if there is none, then put the
// view on the player at once.
void placeCameraForPlayer(Entity& player);

}  // namespace bh
