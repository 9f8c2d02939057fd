// The body's piece of the broken boss.
#pragma once

#include "game/enemies/boss1_piece.h"

namespace bh {

class Obj_Boss1_Part2 : public Boss1Piece {
protected:
    double bounceKeeps() const override { return 0.8; }
};

}  // namespace bh
