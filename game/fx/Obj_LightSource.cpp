#include "game/fx/Obj_LightSource.h"

namespace bh {

BH_KIND(Obj_LightSource, oParLight, "Spr_LightSource", 0, false);

void Obj_LightSource::onCreate() {
    Scr_QOV_LightEngine_light_init_point(*this, kRadius, kWhite);
    Scr_QOV_LightEngine_light_set_color(*this, kColour);
}

}  // namespace bh
