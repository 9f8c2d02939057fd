// A flower that sways once each time the player walks through it, away from
// the way the player faces.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Decoration_C1_Flower : public Entity {
public:
    std::string col;      // "LightPink", "Pink", "Yellow" or "Red"
    bool CanMove = true;  // the player has left since the last sway
    bool Animating = false;
    bool IsRight = false;  // swaying backward: the first wrap is not the end

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int slot) override;
    void onAnimationEnd() override;
    void fields(FieldList& f) override;

private:
    void sway(int playerFacing);
};

}  // namespace bh
