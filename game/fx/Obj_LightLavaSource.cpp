#include "game/fx/Obj_LightLavaSource.h"

namespace bh {

BH_KIND(Obj_LightLavaSource, oParLight, "", 0, false);

void Obj_LightLavaSource::onCreate() {
    Scr_QOV_LightEngine_light_init_point(*this, kRadius, kWhite);
    Scr_QOV_LightEngine_light_set_color(*this, kColour);
}

}  // namespace bh
