// An ice shard of ICY's shower: it falls from above the room, faster and
// faster, through the ceiling at first and then broken by the first solid it
// meets. It crushes the player it falls on, which sends ICY home.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss2_Hielo : public Entity {
public:
    static constexpr double kStartSpeed = 4;
    static constexpr double kSpeedUp = 0.12;   // added to its falling speed every frame
    static constexpr int kThroughSolids = 50;  // frames it falls through solids
    static constexpr double kBelowRoom = 50;   // removed this far below the room's bottom

    enum Timer { kSolidTimer = 0 };

    int CanColide = 0;  // 1: solids break it

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
