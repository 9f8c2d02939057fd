// Dust: a short-lived puff thrown up by jumps, runs, burns and impacts.
// Its creator sets the direction right after creating it.
#pragma once

#include "engine/game.h"

namespace bh {

class oParticle : public Entity {
public:
    void onCreate() override;
    void onUpdate() override;
};

// A dust puff at (x, y) flying off in `direction` degrees.
oParticle* createDust(Game& g, double x, double y, double direction);

}  // namespace bh
