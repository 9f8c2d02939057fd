// A solid that laser beams pass through.
#pragma once

#include "game/base/oParSolid.h"

namespace bh {

class oBlockTransparent : public oParSolid {};

}  // namespace bh
