// A small puff of smoke that plays once and is gone: black where a boss's
// hand leaves or arrives, red where a boss blows up.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_SmallExplosion : public Entity {
public:
    void onCreate() override;
    void onAnimationEnd() override;
};

enum class ExplosionColour { Black, Red };

Entity* createSmallExplosion(Game& g, double x, double y, ExplosionColour colour);

}  // namespace bh
