/*
 * Shows one pass of its animation at a random angle.
 */
#include "game/fx/Obj_SmallExplosion.h"

namespace bh {

BH_ROOT_KIND(Obj_SmallExplosion, "Spr_ExplosionBlack", -20, false);

void Obj_SmallExplosion::onCreate() { imageAngle = rng().range(0, 360); }

void Obj_SmallExplosion::onAnimationEnd() { destroy(); }

Entity* createSmallExplosion(Game& g, double x, double y, ExplosionColour colour) {
    Entity* puff = g.create<Obj_SmallExplosion>(x, y);
    // Black needs no case here, as the kind is registered with that sprite.
    if (puff && colour == ExplosionColour::Red) puff->setSprite("Spr_ExplosionRed");
    return puff;
}

}  // namespace bh
