// Where a faded block comes back: while no player exists, the marker puts a
// fade block back in its place.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_FadeBlockPose : public Entity {
public:
    void onCreate() override;
    void onUpdate() override;

private:
    bool blockStandsHere() const;
};

}  // namespace bh
