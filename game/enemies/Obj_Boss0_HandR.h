// The boss's right hand, left of the head on the screen.
#pragma once

#include "game/enemies/boss0_hand.h"

namespace bh {

class Obj_Boss0_HandR : public Boss0Hand {
public:
    void onCreate() override;

protected:
    double homeOffsetX() const override { return -80; }
};

}  // namespace bh
