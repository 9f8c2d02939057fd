// A stand-in for the main menu until it exists: one button that opens the
// test level.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MenuPlayTestLevel : public Entity {
public:
    void onUpdate() override;
    void onDraw(Draw& d) override;

private:
    Box button() const;
};

}  // namespace bh
