#include "game/fx/Obj_QOV_LightEngine_Wall_Shadow_Example.h"

namespace bh {

BH_KIND(Obj_QOV_LightEngine_Wall_Shadow_Example, oParShadowCaster, "Spr_WallShadowExample", 0, false);

void Obj_QOV_LightEngine_Wall_Shadow_Example::onCreate() {
    if (game().isAndroid()) {
        destroy();
        return;
    }
    Scr_QOV_LightEngine_caster_init_sprite(*this);
}

}  // namespace bh
