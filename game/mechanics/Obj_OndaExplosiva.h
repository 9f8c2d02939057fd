// A shock wave: a ring that grows from its generator and fades away over 71
// frames. The player it reaches dies a crush death, however faint the ring.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_OndaExplosiva : public Entity {
public:
    void onCreate() override;
    void onUpdate() override;
    // The ring's reach from its centre: half its drawn width.
    double radius() const { return spriteWidth() / 2; }
};

// True when the disc of radius r round (cx, cy) overlaps the box.
bool DiscMeetsBox(double cx, double cy, double r, const Box& b);

}  // namespace bh
