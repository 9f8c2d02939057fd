#include "game/online/Obj_Social_VisitGameJolt.h"

#include "game/base/build_settings.h"
#include "game/online/social_share.h"

namespace bh {

BH_ROOT_KIND(Obj_Social_VisitGameJolt, "Spr_Social_GameJolt", -20, false);

void Obj_Social_VisitGameJolt::onClick() { openAddress(game(), buildSettings(game()).gameJoltSite); }

}  // namespace bh
