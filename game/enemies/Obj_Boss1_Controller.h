// ZORAZADID's display below the arena: its name, an energy bar of its lives
// (12.5 % each, red when empty to green when full) and "ENERGY: n / 8". It
// goes with the body.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Boss1_Controller : public Entity {
public:
    static constexpr double kNameY = 270, kBarTop = 290, kBarBottom = 310, kEnergyY = 301;
    static constexpr double kBarHalfWidth = 140;
    static constexpr double kPercentPerLife = 12.5;

    // The energy shown for `lives`, in percent.
    static double energyOf(int lives) { return lives * kPercentPerLife; }
    // The bar's fill colour at `percent` energy.
    static Color fillColour(double percent);
    // "ENERGY: " followed by the lives and " / 8".
    static std::string energyText(int lives);

    void onUpdate() override;
    void onDraw(Draw& d) override;
};

}  // namespace bh
