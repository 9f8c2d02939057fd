// The respawn marker: where the next player appears. A level holds exactly
// one at a time; checkpoints replace it as the player passes them.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Respawn : public Entity {
public:
    void onCreate() override;
    // The player kind this marker brings, at the room's start and after a
    // death: the level player, unless a room's own marker brings another.
    virtual KindId playerKind() const;
};

}  // namespace bh
