// A laser turret: it eases toward the player within 270 pixels and burns a
// red beam along its direction that stops at walls (not at transparent
// blocks) and spikes, and kills the player it reaches. With nobody in range
// it eases back to its resting direction. All of it happens as it is drawn.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Laser : public Entity {
public:
    // Aiming and the beam use the same measure: the distance between the
    // turret's and the player's positions.
    static constexpr double kRange = 270;
    static constexpr double kTurnRate = 3.8;   // degrees a frame at most
    static constexpr double kMarchStep = 0.4;  // pixels between beam tests
    static constexpr double kLightBack = 8;    // a stopped beam's light, back along it

    double StartDir = 0;        // resting direction
    double LaserDirection = 0;  // direction of this frame's beam
    bool Collided = false;      // this frame's beam was stopped by something

    void onCreate() override;
    void onTimer(int slot) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override {
        f.add("StartDir", StartDir);
        f.add("LaserDirection", LaserDirection);
        f.add("Collided", Collided);
    }

private:
    int tipLight = 0;  // id of this turret's tip light, 0 when none
    void turnToward(double target);
    void fireBeam(Draw& d);
    void stopBeam(Draw& d, double px, double py);
    void placeTipLight(double px, double py);
    void removeTipLight();
};

}  // namespace bh
