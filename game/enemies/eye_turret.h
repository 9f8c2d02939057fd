// What the three eye turrets share: each watches for the player within its
// range, looks at them and shoots turret bullets of its colour. They differ
// in range, reload, bullet speed and whether their image turns.
#pragma once

#include "engine/game.h"

namespace bh {

struct EyeColour {
    const char* col;           // the bullet's colour: "green", "red" or "blue"
    double range;              // distance between the boxes, below which it shoots
    int reloadMin, reloadMax;  // frames after a shot (after a burst, for red)
    bool turnsImage;
    int pupilFrame;
    int burst;  // shots in a burst, 3 frames apart; 0: single shots
};

class EyeTurret : public Entity {
public:
    static constexpr int kBurstGap = 3;
    static constexpr double kPupilOffset = 5;

    double reload = 0;  // frames until the next shot
    double ammo = 0;    // shots left in the burst (bursting eyes)

    explicit EyeTurret(const EyeColour& colour) : colour(colour) {}
    void onCreate() override;
    void onUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

private:
    const EyeColour& colour;
    void shoot();
};

}  // namespace bh
