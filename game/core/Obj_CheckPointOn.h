// The flag of the last checkpoint reached, with a "CHECKPOINT" text that
// rises above it and fades away.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_CheckPointOn : public Entity {
public:
    double textX = 0, textY = 0;
    double textAlpha = 1;
    bool textFading = false;  // timer 0 has run out

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;
};

}  // namespace bh
