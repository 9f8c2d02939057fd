// The boss's left hand, right of the head on the screen; it behaves as the right one.
#pragma once

#include "game/enemies/boss1_hand.h"

namespace bh {

class Obj_Boss1_HandL : public Boss1Hand {};

}  // namespace bh
