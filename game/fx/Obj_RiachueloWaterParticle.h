// Brook water: a fleck that runs down one of the room's two brook paths and
// ends at the path's end.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_RiachueloWaterParticle : public Entity {
public:
    void onCreate() override;
    void onUpdate() override;
    void onPathEnd() override;
};

}  // namespace bh
