#include "game/fx/Obj_RiachueloPatEmitter.h"

#include "game/fx/Obj_RiachueloWaterParticle.h"

namespace bh {

BH_ROOT_KIND(Obj_RiachueloPatEmitter, "", 0, false);

void Obj_RiachueloPatEmitter::onCreate() {
    visible = false;
    if (feed()) setTimer(0, 3);
}

void Obj_RiachueloPatEmitter::onTimer(int slot) {
    if (slot != 0) return;
    if (feed()) setTimer(0, 2);
}

// A fleck that ends at once found no brook in this room (and said so); the
// emitter then stops rather than repeat that every other frame.
bool Obj_RiachueloPatEmitter::feed() {
    Entity* fleck = create<Obj_RiachueloWaterParticle>(x, y);
    if (fleck->alive()) return true;
    destroy();
    return false;
}

}  // namespace bh
