// An ordinary wall or floor block (solid tile layers make one per tile).
#pragma once

#include "game/base/oParSolid.h"

namespace bh {

class oBlock : public oParSolid {};

}  // namespace bh
