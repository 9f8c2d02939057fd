#include "game/online/Obj_Social_TwitterShare.h"

#include "game/base/build_settings.h"
#include "game/online/social_share.h"

namespace bh {

BH_ROOT_KIND(Obj_Social_TwitterShare, "Spr_Social_TwitterShare", -20, false);

void Obj_Social_TwitterShare::onClick() {
    openAddress(game(), gameShareAddress(buildSettings(game()), game().os()));
}

}  // namespace bh
