// The boss's left hand, right of the head: the right hand mirrored.
#pragma once

#include "game/enemies/boss0_hand.h"

namespace bh {

class Obj_Boss0_HandL : public Boss0Hand {
public:
    void onCreate() override;

protected:
    double homeOffsetX() const override { return 80; }
};

}  // namespace bh
