// A start-screen block: the title's parade characters turn where they meet
// one. It does nothing itself and is not drawn.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_BlockStart : public Entity {};

}  // namespace bh
