// Slow zone: the player moves at half its usual tuning inside it.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Ralentizador : public Entity {
public:
    void onCreate() override { animSpeed = 0.05; }
};

}  // namespace bh
