// An acid gun: lobs a drop of acid every 150 frames, the first 22 frames
// after it was placed. `mirror` (a room setting) turns it to face and shoot
// left.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_AcidGun : public Entity {
public:
    static constexpr int kSettle = 2, kFirstDrop = 20, kReload = 150;
    static constexpr double kMuzzleX = 13, kMuzzleY = -3;
    static constexpr double kDropH = 8, kDropV = -4;

    bool mirror = false;  // faces and shoots left

    void onCreate() override { setTimer(0, kSettle); }
    void onTimer(int slot) override;
    void fields(FieldList& f) override { f.add("mirror", mirror); }
};

}  // namespace bh
