// The title screen's Play button: pulses, and a click or touch anywhere
// opens the main menu once the splash no longer blocks input.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Play : public Entity {
public:
    double scale = 1;
    bool growing = true;

    void onUpdate() override;
    void fields(FieldList& f) override;

private:
    void pulse();
};

}  // namespace bh
