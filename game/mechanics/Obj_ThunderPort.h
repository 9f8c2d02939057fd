// A thunder port: it charges, then for 50 frames strikes any player within
// 120 pixels with a bolt (a burn death). Its blue ring always shows the reach.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_ThunderPort : public Entity {
public:
    static constexpr int kChargedFrame = 12;
    static constexpr int kActiveFrames = 50;
    static constexpr double kReach = 120;       // between the port's and the player's boxes
    static constexpr double kRingRadius = 136;  // drawn

    double Active = 0;              // 1 while charged: it strikes
    double Attack = 0;              // a player caught this frame
    double time = 0;                // frames of bolt still to draw
    double PointX = 0, PointY = 0;  // where the bolt ends: the player at the strike

    void onCreate() override;
    void onAnimationEnd() override;
    void onTimer(int slot) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;
};

}  // namespace bh
