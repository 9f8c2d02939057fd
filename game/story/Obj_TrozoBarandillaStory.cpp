#include "game/story/Obj_TrozoBarandillaStory.h"

namespace bh {

BH_ROOT_KIND(Obj_TrozoBarandillaStory, "Spr_TrozoBarandillaStory", -2, false);

}  // namespace bh
