// A setting of the settings screen with a - and a + button: the music's or
// the effects' loudness (a meter, in steps of 10 %) or the window's size (whole
// multiples of 1280 x 720 that fit the display). Which one is its creation
// setting `setting` ("music", "effects", "scale"); `label` is written at its
// left. A change is heard or seen at once and kept in the settings file.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_SettingsSlider : public Entity {
public:
    std::string setting = "music";
    std::string label;

    // The - and + buttons stand this far left and right of the meter's middle.
    static constexpr double kButtonOffset = 136, kButtonHalf = 18, kLabelOffset = 270;

    void onCreate() override;
    void onUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

    // The value shown (per cent, or the scale), and one step down or up.
    int value();
    void step(int direction);
};

}  // namespace bh
