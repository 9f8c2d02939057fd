// A post of the broken railing: 3 pixels a frame, 260 to 280 degrees.
#pragma once

#include "game/story/railing_piece.h"

namespace bh {

class Obj_Trozo1Story : public RailingPiece {
public:
    void onCreate() override { flyOff(3, 260, 280); }
};

}  // namespace bh
