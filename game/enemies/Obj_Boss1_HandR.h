// The boss's right hand, left of the head on the screen.
#pragma once

#include "game/enemies/boss1_hand.h"

namespace bh {

class Obj_Boss1_HandR : public Boss1Hand {};

}  // namespace bh
