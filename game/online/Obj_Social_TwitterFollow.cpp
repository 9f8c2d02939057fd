#include "game/online/Obj_Social_TwitterFollow.h"

#include "game/base/build_settings.h"
#include "game/online/social_share.h"

namespace bh {

BH_ROOT_KIND(Obj_Social_TwitterFollow, "Spr_Social_TwitterFollow", -20, false);

void Obj_Social_TwitterFollow::onClick() { openAddress(game(), buildSettings(game()).studioTwitterProfile); }

}  // namespace bh
