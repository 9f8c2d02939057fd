// Drops a leaf now and then from a tree.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_TreeParticleEmitter : public Entity {
public:
    void onCreate() override;
    void onTimer(int slot) override;
};

}  // namespace bh
