// What ZORAZADID's two hands share: they stand where the room puts them,
// aim at the player while they may turn, and launch the hand orb when the
// body picks them; 45 frames later the body may attack again.
#pragma once

#include "engine/game.h"

namespace bh {

class Boss1Hand : public Entity {
public:
    static constexpr int kNextAttackAfterOrb = 45;
    enum Timer { kNextAttackTimer = 11 };

    int CanAttack = 0;  // launch a hand orb
    int CanTurn = 1;    // keep aiming at the player

    // Turns the hand (and its image) to `direction` degrees.
    void aimAt(double direction);

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onEndUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;
};

}  // namespace bh
