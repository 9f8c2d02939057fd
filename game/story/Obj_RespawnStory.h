// The story scene's respawn marker: it brings the walking story character,
// at the scene's start and again after a death, where it stands.
#pragma once

#include "game/core/Obj_Respawn.h"

namespace bh {

class Obj_RespawnStory : public Obj_Respawn {
public:
    KindId playerKind() const override;
};

}  // namespace bh
