// The hand orb: launched at the player from a hand, it bounces off solids as
// many times as the body's lives allow and is gone at the next solid after
// the last bounce. It kills the player it touches (the boss kill).
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Boss1_SmallOrb : public Entity {
public:
    int Bounces = 0;  // bounces left
    double Speed = 0;

    void onCreate() override;
    void onUpdate() override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override;

private:
    long long bouncedIn = -1;  // the frame of the last bounce: one per frame, however many solids it meets
};

}  // namespace bh
