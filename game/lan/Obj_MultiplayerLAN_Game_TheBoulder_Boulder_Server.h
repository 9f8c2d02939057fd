// TheBoulder's boulder, simulated on the host. It rests where the room put
// it until the game starts, then flies off upward at one of six angles at 4
// pixels a frame, 0.2 faster every 30 frames for as long as the room lasts,
// bouncing off every solid without losing speed; no gravity, no friction.
// Touching it is a LAN death (the own characters listen to it). On a joiner
// it leaves its place to the boulder puppet, which follows the host's
// BoulderPosition.
#pragma once

#include <array>

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server : public Entity {
public:
    static constexpr int kSpeedTimer = 0;
    static constexpr int kSpeedUpFrames = 30;
    static constexpr double kStartSpeed = 4, kSpeedUp = 0.2;
    static constexpr std::array<double, 6> kStartDirections = {30, 45, 60, 120, 135, 150};

    bool CanChoose = true;
    // Its motion: pixels a frame across and down, and their length.
    double moveX = 0, moveY = 0, moveSpeed = 0;
    double moveDirection() const;

    // Sets off at `direction` (degrees) at `speed`.
    void launch(double direction, double speed);
    // One frame's motion, in steps no longer than half the boulder's size,
    // each tested against the solids and the room's edges: a step that would
    // enter one reverses the components that lead into it and is not taken.
    // So the boulder never passes through a wall, however fast it has become,
    // and never leaves the room.
    void moveStepped();

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
