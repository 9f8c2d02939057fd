// A lamp: a hanging lantern that lights 100 pixels around it in warm yellow.
#pragma once

#include "game/base/oParLight.h"

namespace bh {

class Obj_LightSource : public oParLight {
public:
    static constexpr double kRadius = 100;
    static constexpr Color kColour{255, 255, 20};
    void onCreate() override;
    void onUpdate() override { LightTurnStep(*this); }
};

}  // namespace bh
