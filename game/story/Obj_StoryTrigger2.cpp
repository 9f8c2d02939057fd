#include "game/story/Obj_StoryTrigger2.h"

namespace bh {

BH_ROOT_KIND(Obj_StoryTrigger2, "Spr_StoryTrigger", 0, false);

}  // namespace bh
