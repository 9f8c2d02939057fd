/*
 * Removes itself as soon as it is created on Android.
 */
#include "game/fx/Obj_Sign_Controls.h"

namespace bh {

BH_ROOT_KIND(Obj_Sign_Controls, "Spr_Sign_Controls", 0, false);

void Obj_Sign_Controls::onCreate() {
    if (game().isAndroid()) destroy();
}

}  // namespace bh
