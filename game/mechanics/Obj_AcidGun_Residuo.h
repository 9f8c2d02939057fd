// A puddle of acid: settles on the surface below it, burns the player who
// steps in it, and fades away about 128 frames after it formed.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_AcidGun_Residuo : public Entity {
public:
    static constexpr int kDropDistance = 30;  // how far it may settle
    static constexpr double kLiftLimit = 16;  // how far a puddle born in a wall is raised out of it
    static constexpr int kFullFrames = 30;
    static constexpr double kFadeStep = 0.01, kGoneAt = 0.02;

    bool fade = false;

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override { f.add("fade", fade); }

private:
    void liftOutOfWall();
};

}  // namespace bh
