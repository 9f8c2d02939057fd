#include "game/mechanics/Obj_LightLaserSource.h"

#include "game/base/PlayerBody.h"

namespace bh {

BH_KIND(Obj_LightLaserSource, oParLight, "Spr_LightLaserSource", 0, false);
BH_TOUCHABLE(Obj_LightLaserSource, LaserTip);

void Obj_LightLaserSource::onCreate() {
    visible = false;  // the beam draws the glow
    Scr_QOV_LightEngine_light_init_point(*this, kRadius, kWhite);
    Scr_QOV_LightEngine_light_set_color(*this, kColour);
}

}  // namespace bh
