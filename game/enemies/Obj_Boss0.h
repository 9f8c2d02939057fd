// VOVOVIVE, the first boss: a floating head drifting along Path_Boss0 with
// two giant hands. In turn it sends a hand to slam down on the player or
// fires a volley of eight lasers; when both hands are gone it explodes and
// the level's door appears.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Boss0 : public Entity {
public:
    static constexpr double kPathSpeed = 0.4;
    static constexpr int kFirstAttack = 50;  // frames after the room starts
    static constexpr int kVolleyShots = 8;
    static constexpr int kShotEvery = 7;        // frames between two shots
    static constexpr int kAfterVolley = 60;     // frames from the last timer run to the next attack
    static constexpr double kMuzzleAbove = 50;  // shots leave from above the head's centre
    static constexpr double kDoorX = 592, kDoorY = 208;

    enum Timer { kChooseTimer = 0, kVolleyTimer = 1 };

    std::string State = "Neutral";
    int AttackType = 0;
    int Bullets = kVolleyShots;

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override;

private:
    void chooseAttack();
    void sendHand(KindId hand);
    void fireShot();
    void explode();
};

}  // namespace bh
