// The bomb puppet, placed in the SuicideSquad room. On the host it removes
// itself (the host has the bomb). On a joiner the joiner entity puts it at
// the last BombPosition every frame; once the host says the bomb exploded
// (Exploded), it keeps that position off screen at (-100, -100) until the
// next bomb's first position arrives.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client : public Entity {
public:
    static constexpr double kOffScreen = -100;
    bool Exploded = false;

    void onCreate() override;
    void onUpdate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
