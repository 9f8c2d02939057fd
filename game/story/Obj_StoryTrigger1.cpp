#include "game/story/Obj_StoryTrigger1.h"

namespace bh {

BH_ROOT_KIND(Obj_StoryTrigger1, "Spr_StoryTrigger", 0, false);

}  // namespace bh
