// The game's title: rocks gently from side to side, then fades away.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Title : public Entity {
public:
    bool swingingDown = true;
    double swingLeft = 2.5;  // degrees still to turn before swinging back
    bool fading = false;

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
