// An example wall that casts shadows: its polygon is its own image box
// (scaled as placed). Phones have no shadows, so there it removes itself.
#pragma once

#include "game/fx/oParShadowCaster.h"

namespace bh {

class Obj_QOV_LightEngine_Wall_Shadow_Example : public oParShadowCaster {
public:
    void onCreate() override;
};

}  // namespace bh
