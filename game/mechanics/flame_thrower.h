// What the three flame throwers share: bursts of flames fired every two
// frames in the direction the thrower's image points, then a rest. The
// turning ones turn all the time, also between bursts. The housing itself is
// harmless.
#pragma once

#include "engine/game.h"

namespace bh {

class FlameThrower : public Entity {
public:
    double Count = 0;  // flames left in the current burst

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override { f.add("Count", Count); }

protected:
    FlameThrower(int burst, double turnPerFrame) : burst(burst), turnPerFrame(turnPerFrame) {}

private:
    void fire();
    const int burst;
    const double turnPerFrame;  // degrees, positive counterclockwise
};

}  // namespace bh
