// The head's piece of the broken boss. Its kind is Obj_Boss1_Part0; the pieces' files and images (Spr_Boss1_Piece0) are named as pieces.
#pragma once

#include "game/enemies/boss1_piece.h"

namespace bh {

class Obj_Boss1_Part0 : public Boss1Piece {
protected:
    double bounceKeeps() const override { return 0.9; }
};

}  // namespace bh
