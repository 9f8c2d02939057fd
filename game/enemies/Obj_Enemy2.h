// The spitter: sits still and lobs two bullets, one each way, every 130
// frames from frame 30. It looks angry from 15 frames before each volley
// until 15 frames after, and kills the player it touches.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Enemy2 : public Entity {
public:
    static constexpr int kFirstVolley = 30, kVolleyEvery = 130, kCalmAfter = 15;
    static constexpr int kFirstAnger = 15, kCalmFrames = 100;
    static constexpr double kMouthX = 8, kBulletH = 2, kBulletV = -4;

    double Count = kFirstAnger;    // frames until it looks angry
    std::string State = "Normal";  // or "Enfadado" (angry)

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override {
        f.add("Count", Count);
        f.add("State", State);
    }
};

}  // namespace bh
