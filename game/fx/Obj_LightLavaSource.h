// The glow over a lava pool: a dull red light of 150 pixels, with no image of its own.
#pragma once

#include "game/base/oParLight.h"

namespace bh {

class Obj_LightLavaSource : public oParLight {
public:
    static constexpr double kRadius = 150;
    static constexpr Color kColour{200, 100, 100};
    void onCreate() override;
    void onUpdate() override { LightTurnStep(*this); }
};

}  // namespace bh
