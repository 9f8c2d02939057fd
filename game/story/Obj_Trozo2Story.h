// The other post of the broken railing: 3 pixels a frame, 280 to 320 degrees.
#pragma once

#include "game/story/railing_piece.h"

namespace bh {

class Obj_Trozo2Story : public RailingPiece {
public:
    void onCreate() override { flyOff(3, 280, 320); }
};

}  // namespace bh
