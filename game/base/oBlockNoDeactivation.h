// A wall block that the player's entity suspension never puts to sleep.
#pragma once

#include "game/base/oBlock.h"

namespace bh {

class oBlockNoDeactivation : public oBlock {};

}  // namespace bh
