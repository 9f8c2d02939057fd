// ZORAZADID's head: it sits 40 pixels above the body and bobs by two pixels
// every 15 frames; it brings the eye.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss1_Head : public Entity {
public:
    static constexpr double kAboveBody = 40;
    static constexpr double kBob = 2;
    static constexpr int kFirstBob = 30, kBobEvery = 15;
    enum Timer { kBobTimer = 0 };

    double OscileY = 0;  // 0 or kBob

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
