// An example light of 256 pixels, each one of a colour drawn at random.
#pragma once

#include "game/base/oParLight.h"

namespace bh {

class Obj_QOV_LightEngine_Light_Example : public oParLight {
public:
    static constexpr double kRadius = 256;
    void onCreate() override;
    void onUpdate() override { LightTurnStep(*this); }
};

}  // namespace bh
