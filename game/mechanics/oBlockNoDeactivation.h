// A solid that the player's entity suspension never puts to sleep.
#pragma once

#include "game/mechanics/oParSolid.h"

namespace bh {

class oBlockNoDeactivation : public oParSolid {};

}  // namespace bh
