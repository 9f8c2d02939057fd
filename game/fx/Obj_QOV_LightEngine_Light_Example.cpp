#include "game/fx/Obj_QOV_LightEngine_Light_Example.h"

namespace bh {

BH_KIND(Obj_QOV_LightEngine_Light_Example, oParLight, "Spr_LightExample", 0, false);

void Obj_QOV_LightEngine_Light_Example::onCreate() {
    Scr_QOV_LightEngine_light_init_point(*this, kRadius, kWhite);
    auto channel = [&] { return (uint8_t)rng().irange(0, 255); };
    const uint8_t red = channel(), green = channel(), blue = channel();
    Scr_QOV_LightEngine_light_set_color(*this, Color{red, green, blue});
}

}  // namespace bh
