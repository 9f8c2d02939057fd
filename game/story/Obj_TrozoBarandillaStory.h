// The railing's long bar, thrown fastest when the railing breaks: 6 pixels a frame, 260 to 300 degrees.
#pragma once

#include "game/story/railing_piece.h"

namespace bh {

class Obj_TrozoBarandillaStory : public RailingPiece {
public:
    void onCreate() override { flyOff(6, 260, 300); }
};

}  // namespace bh
