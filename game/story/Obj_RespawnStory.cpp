#include "game/story/Obj_RespawnStory.h"

#include "game/story/Obj_PlayerIntroStory.h"

namespace bh {

BH_KIND(Obj_RespawnStory, Obj_Respawn, "Spr_Respawn", 0, false);

KindId Obj_RespawnStory::playerKind() const { return kindOf<Obj_PlayerIntroStory>(); }

}  // namespace bh
