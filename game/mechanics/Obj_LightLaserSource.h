// The burning tip of a laser beam and its small red light. It is made as the
// turret draws its beam (so a lightmap drawn after the turret lights with it
// that same frame) and lives through the next frame's contact tests, where
// it burns the player it touches, then ends.
#pragma once

#include "game/base/oParLight.h"

namespace bh {

class Obj_LightLaserSource : public oParLight {
public:
    static constexpr double kRadius = 40;
    static constexpr Color kColour{255, 5, 5};
    void onCreate() override;
    void onUpdate() override { LightTurnStep(*this); }
    void onEndUpdate() override { destroy(); }
};

}  // namespace bh
