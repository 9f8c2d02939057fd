// A dead split-screen player on its way back: 35 frames after the death it
// makes the player again, as itself (its number, so its character and
// controls), where it stands: the player's last checkpoint, or its start.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_DividedScreen_Comeback : public Entity {
public:
    int PlayerNumb = 1;
    int Deaths = 0;  // the player's deaths so far, carried into its next life

    void onCreate() override;
    void onTimer(int slot) override;
    void fields(FieldList& f) override;
};

}  // namespace bh
