// A small grey puff of smoke a missile leaves behind it every frame; it
// swells and fades under the entities.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_SmokePuff : public Entity {
public:
    static constexpr double kFadeStep = 0.05, kGrowth = 0.04;
    void onCreate() override;
    void onUpdate() override;
};

}  // namespace bh
