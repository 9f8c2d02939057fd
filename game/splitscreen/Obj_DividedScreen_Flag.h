// A checkpoint of a race, one for every player: each player that passes it
// comes back here after its next deaths (until it passes another), while
// the others keep their own. It shows raised once anyone has passed it.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_DividedScreen_Flag : public Entity {
public:
    static constexpr double kReachBelow = 32;
    int Reached = 0;  // one bit per player number (bit n - 1)

    void onCreate() override;
    void onUpdate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
